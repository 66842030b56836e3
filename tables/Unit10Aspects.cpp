/*
 * Shows the aspect table for one opening, a value held whole in Opening, and keeps the drawn
 * picture together with its hit lists in ShownPicture. Reopen stores a new opening, sets the nine
 * boxes from its settings and draws. A toggled box takes the other direction: its state goes into
 * the settings, then to SettingsChanged, then into a new drawing. Clicks and mouse moves on the
 * image are looked up in ShownPicture, so it has to match what is on screen.
 */
#include "tables/Unit10Aspects.h"

#include "foundation/utils/Scaling.h"

#include "drawing/GlyphTables.h"
#include "foundation/Language.h"
#include "mainwindow/PageLinks.h"
#include "tables/Unit11Distances.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <cmath>

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : TTableWindow(parent, QStringLiteral("TableOfAspects"))
{
    setWindowTitle(TableOfAspectsCaption);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignCenter);
    Panel1 = new QFrame(this);
    Panel1->setFrameShape(QFrame::StyledPanel);
    CreateCheckBoxes();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    layout->addWidget(Label1);
    layout->addWidget(Panel1, 0, Qt::AlignHCenter);
    layout->addWidget(Scroll, 1);
    // The picture is as wide as the window whether or not its rows overflow.
    Scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without tracking, Qt sends move events only while a button is held, and the hints and the
    // hand cursor would not follow the mouse.
    Image1->setMouseTracking(true);
    Image1->installEventFilter(this);
    // toggled is also emitted when code calls setChecked, which is why SetCheckBoxes blocks the
    // signals.
    for (QCheckBox* box : CheckBox)
        connect(box, &QCheckBox::toggled, this, &TForm10::CheckBox1Click);
    OpenDistances = [](int) {};
    ResizeTimer = new QTimer(this);
    ResizeTimer->setSingleShot(true);
    // With interval 0 the timer fires once the waiting events are handled. Each start() restarts
    // it, so a run of resizes ends in one RedrawForWidth.
    ResizeTimer->setInterval(0);
    connect(ResizeTimer, &QTimer::timeout, this, &TForm10::RedrawForWidth);
}

// Two columns of kinds of aspect, a line, then applying, separating and partile only.
void TForm10::CreateCheckBoxes()
{
    auto* grid = new QGridLayout(Panel1);
    for (int k = 0; k < 9; ++k) {
        // Boxes 0 to 5 take entries 1 to 6 of the first list, boxes 6 to 8 entries 1 to 3 of the
        // second: k = 7 reads entry 2.
        const QString caption = k < 6 ? MainList202.value(k + 1) : MainList203.value(k - 5);
        CheckBox[k] = new QCheckBox(caption, Panel1);
        CheckBox[k]->setObjectName(QStringLiteral("CheckBox%1").arg(k + 1));
    }
    // Filled down the columns: k = 4 goes to row 1, column 1.
    for (int k = 0; k < 6; ++k)
        grid->addWidget(CheckBox[k], k % 3, k / 3);
    Panel2 = new QFrame(Panel1);
    Panel2->setFrameShape(QFrame::HLine);
    Panel2->setFrameShadow(QFrame::Sunken);
    grid->addWidget(Panel2, 3, 0, 1, 2);
    auto* lower = new QHBoxLayout;
    lower->setSpacing(30);
    for (int k = 6; k < 9; ++k)
        lower->addWidget(CheckBox[k]);
    lower->addStretch();
    grid->addLayout(lower, 4, 0, 1, 2);
}

void TForm10::Open(const AspectTableOpening& opening)
{
    // Shown first: the table is drawn as wide as the laid-out window, which
    // a window not yet shown has not measured.
    showNormal();
    FitWindowToWorkArea(this, size());
    Reopen(opening);
    raise();
}

// The order matters: SetCheckBoxes reads the stored Opening, and DrawTable reads Style and the
// boxes.
void TForm10::Reopen(const AspectTableOpening& opening)
{
    Opening = opening;
    Style = opening.Style;
    Label1->setText(opening.Table.Title);
    SetCheckBoxes();
    DrawTable();
}

void TForm10::SetCheckBoxes()
{
    const AspectBoxes boxes = BoxesForKind(Opening.DisplaySettings, Opening.Table.Kind);
    for (int k = 0; k < 9; ++k) {
        // An unblocked setChecked would run CheckBox1Click in a visible window, writing settings
        // from boxes that are only partly set and drawing once per changed box.
        const QSignalBlocker blocker(CheckBox[k]);
        CheckBox[k]->setChecked(boxes.Checked[k]);
        CheckBox[k]->setEnabled(boxes.Enabled[k]);
    }
}

// Read from the boxes themselves, not from the settings, so a drawing follows what the user sees
// ticked.
AspectDisplayFilter TForm10::CurrentFilter() const
{
    AspectBoxStates checked{};
    for (int k = 0; k < 9; ++k)
        checked[k] = CheckBox[k]->isChecked();
    return FilterOfBoxes(checked);
}

void TForm10::CheckBox1Click()
{
    if (!isVisible())
        return;
    AspectBoxStates checked{};
    for (int k = 0; k < 9; ++k)
        checked[k] = CheckBox[k]->isChecked();
    const QChar kind = Opening.Table.Kind;
    // The new settings are kept in Opening as well, so a later change starts from them and
    // DisplaySettings() returns them.
    Opening.DisplaySettings = WithKindLine(Opening.DisplaySettings, kind, KindLineOfBoxes(kind, checked));
    if (SettingsChanged)
        SettingsChanged(Opening.DisplaySettings);
    DrawTable();
}

// The viewport's width, but at least what the panel of boxes asks for: a viewport of 500 under a
// panel of 620 gives 620.
int TForm10::TableWidth() const
{
    return std::max(Scroll->viewport()->width(), Panel1->sizeHint().width());
}

void TForm10::DrawTable()
{
    // Picture and hit lists are replaced together; a drawing shown without updating ShownPicture
    // would leave clicks landing on old positions.
    ShownPicture = DrawAspectTable(Style, Opening.Table, CurrentFilter(), QLatin1Char('0'), TableWidth());
    ShowPicture(ShownPicture.Image);
}

// Draws separately from ShownPicture, so producing a picture in another mode leaves the hit lists
// of the screen alone.
QImage TForm10::Picture(const PageStyle& style, QChar mode) const
{
    int width = TableWidth();
    // Outside mode 'P' the screen width is converted from the window's own scale to a scale of
    // 1.3: at factor 1.0 a width of 800 becomes 1040, at 1.3 it stays 800. The member Style is
    // meant here, since the width was measured in this window, while the drawing uses the style
    // passed in.
    if (mode != QLatin1Char('P'))
        width = static_cast<int>(std::lround(1.3 / Style.ScaleFactor() * width));
    return DrawAspectTable(style, Opening.Table, CurrentFilter(), mode, width).Image;
}

QString TForm10::ProposedFileName() const
{
    return TableFileName(Opening.FileTitle, TableOfAspectsCaption, Opening.Table.Kind, Opening.Moment);
}

void TForm10::ClickPicture(int x, int y)
{
    // Row 0 means that no point's name was hit. Rows follow the display order, so
    // PointDisplayOrder turns the row into the point number OpenDistances expects.
    const int row = AspectRowAt(ShownPicture.RowY, x, y, Style.ScaleIndex, ShownPicture.NameRight, Style.DrawFontSize());
    if (row > 0 && OpenDistances)
        OpenDistances(PointDisplayOrder[row]);
    const QString kind(Opening.Table.Kind);
    // Several entries can lie under one click; each opens its meaning in turn, under a key made of
    // "A", the chart kind and the entry's item.
    for (const QString& item : HotspotActionsAt(ShownPicture.Hotspots, x, y, Style.DrawFontSize())) {
        if (!PageLinks.openMeaning)
            continue;
        PageLinks.openMeaning(QStringLiteral("A") + kind + item, false, MeaningChart::First);
        if (PageLinks.placeMeaningBeside)
            PageLinks.placeMeaningBeside(this);
    }
}

void TForm10::HoverPicture(int x, int y, const QPoint& global)
{
    const int row = AspectRowAt(ShownPicture.RowY, x, y, Style.ScaleIndex, ShownPicture.NameRight, Style.DrawFontSize());
    const bool onEntry = !HotspotActionsAt(ShownPicture.Hotspots, x, y, Style.DrawFontSize()).isEmpty();
    Image1->setCursor(row > 0 || onEntry ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Only names have a hint. Over an aspect entry the hand cursor stays, but the hint is hidden.
    if (row == 0) {
        QToolTip::hideText();
        return;
    }
    const int point = PointDisplayOrder[row];
    // Points above 25 take their hint from the second list, counted from 1 again: point 26 reads
    // entry 1, point 25 still reads BodyNames.
    QToolTip::showText(global, point > 25 ? PointHints.value(point - 25) : BodyNames.value(point), Image1);
}

bool TForm10::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Image1 && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        HoverPicture(mouse->position().toPoint().x(), mouse->position().toPoint().y(),
                     mouse->globalPosition().toPoint());
    } else if (watched == Image1 && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A right press is left to the image's own handling and does not count as a click on the
        // table.
        if (mouse->button() == Qt::RightButton)
            return false;
        ClickPicture(mouse->position().toPoint().x(), mouse->position().toPoint().y());
        return true;
    }
    return TTableWindow::eventFilter(watched, event);
}

void TForm10::resizeEvent(QResizeEvent* event)
{
    TTableWindow::resizeEvent(event);
    // A drag sends many sizes; the table is drawn once for the last of them.
    if (isVisible())
        ResizeTimer->start();
}

void TForm10::RedrawForWidth()
{
    // Tested again because the window may have been hidden since the timer started. A change of
    // height alone leaves the width equal and needs no new drawing.
    if (isVisible() && ShownPicture.Image.width() != TableWidth())
        DrawTable();
}

// The windows opened from this table close with it. Form11 is null until that window has been
// created.
void TForm10::closeEvent(QCloseEvent* event)
{
    if (PageLinks.closeMeaning)
        PageLinks.closeMeaning();
    if (Form11 != nullptr)
        Form11->close();
    TTableWindow::closeEvent(event);
}
