/*
 * Edits the program's palette in a modal dialog with one swatch and label per palette line.
 * LoadColors fills Colors from the user's palette path before the dialog runs. Every change,
 * whether a chosen colour or a restored one, goes through Colors with that path and then through
 * ApplyColors, which repaints the swatches and the other windows. Changes therefore take effect at
 * once, and closing the dialog has nothing left to save.
 */
#include "tables/Unit15ColorSettings.h"

#include "drawing/Palette.h"
#include "foundation/Errors.h"
#include "foundation/Language.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "records/MainWindowLinks.h"
#include "records/SectionTexts.h"
#include "tables/PaletteRepaints.h"

#include <QColorDialog>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TForm15* Form15 = nullptr;

namespace {

constexpr int AskResetColorLine = 13;
constexpr int AskInitialColorsLine = 14;
constexpr int AskDefaultColorsLine = 15;
constexpr int InitialCaptionLine = 16;
constexpr int DefaultCopyFailedLine = 17;

// The initial value of ChooseColor. Qt reports a cancelled dialog as an invalid colour, which
// becomes nullopt here.
std::optional<QColor> AskColorDialog(const QColor& current, QWidget* parent)
{
    const QColor chosen = QColorDialog::getColor(current, parent);
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

// A menu caption as a window caption: without the "…" of an item that opens a dialog.
QString WithoutEllipsis(QString caption)
{
    const qsizetype at = caption.indexOf(QChar(0x2026));
    if (at >= 0)
        caption.remove(at, 1);
    // Trimmed after the removal, so that a blank standing before the "…" goes too.
    return Trim(caption);
}

QColor ScreenColor(ColorValue color)
{
    return {RedOf(color), GreenOf(color), BlueOf(color)};
}

} // namespace

TForm15::TForm15(QWidget* parent)
    : QDialog(parent)
    , ChooseColor(AskColorDialog)
    , Texts(LoadSectionTexts(QStringLiteral("ColorSettings"), ColorSettingsTextCount))
{
    // Texts must be loaded by now, since FormCreate takes its labels and a button caption from it.
    FormCreate();
}

QString TForm15::Text(int line) const
{
    return SectionText(Texts, line);
}

void TForm15::FormCreate()
{
    QFont scaled = font();
    scaled.setPointSize(ScaledFontSize(10, ScaleIndex, DpiFactor));
    setFont(scaled);
    setWindowTitle(WithoutEllipsis(MenuCaptions.value(QStringLiteral("MenuImageColorSettings"))));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(ScaledLength(12, ScaleFactor, DpiFactor));
    for (int i = 0; i < PaletteLineCount; ++i) {
        Panels.at(i) = new QFrame(this);
        Panels.at(i)->setFrameShape(QFrame::Box);
        // The swatch shows its colour as the palette's Window role, which a plain frame paints
        // only with this set; InputColors relies on it.
        Panels.at(i)->setAutoFillBackground(true);
        Panels.at(i)->setFixedSize(ScaledLength(36, ScaleFactor, DpiFactor), ScaledLength(24, ScaleFactor, DpiFactor));
        Panels.at(i)->setCursor(Qt::PointingHandCursor);
        Labels.at(i) = new QLabel(Text(i + 1), this);
        // The label is watched as well as the swatch, so a click on either acts on the same line.
        for (QWidget* control : {static_cast<QWidget*>(Panels.at(i)), static_cast<QWidget*>(Labels.at(i))})
            control->installEventFilter(this);
        grid->addWidget(Panels.at(i), i, 0);
        grid->addWidget(Labels.at(i), i, 1);
    }
    Button1 = new QPushButton(Text(InitialCaptionLine), this);
    Button2 = new QPushButton(DefaultCaption, this);
    Button3 = new QPushButton(HelpCaption, this);
    Button4 = new QPushButton(CloseCaption, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button4})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(ScaledLength(8, ScaleFactor, DpiFactor));
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter closes the dialog instead of starting one of the restoring buttons.
    Button4->setDefault(true);
    Button4->setFocus();

    connect(Button1, &QPushButton::clicked, this, &TForm15::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm15::Button2Click);
    connect(Button3, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(QStringLiteral("ColorSettings"), windowTitle()); });
    connect(Button4, &QPushButton::clicked, this, &QDialog::accept);
}

void TForm15::LoadColors()
{
    // Colors is replaced whole at each opening, so no state of an earlier session carries over.
    Colors = OpenColorEdits(UserPalettePath());
    InputColors();
}

void TForm15::OpenColorSettings()
{
    LoadColors();
    if (QWidget* main = parentWidget()) {
        const QRect area = WorkAreaOf(main);
        // Sized first, because the position below depends on width().
        adjustSize();
        // Placed 230 to the right of the main window's edge, but pulled left to stay 10 inside the
        // work area: with main x 1000, right edge 1919 and width 800, the smaller of 1230 and 1109
        // is taken.
        move(std::min(main->x() + 230, area.right() - width() - 10), main->y() + 80);
    }
    Button4->setFocus();
    exec();
}

void TForm15::InputColors()
{
    for (int i = 0; i < PaletteLineCount; ++i) {
        QPalette colours = Panels.at(i)->palette();
        colours.setColor(QPalette::Window, ScreenColor(Colors.Edited.at(i)));
        Panels.at(i)->setPalette(colours);
    }
}

void TForm15::PanelDblClick(int index)
{
    const auto chosen = ChooseColor(ScreenColor(CheckedAt(Colors.Edited, index)), this);
    // A cancelled dialog leaves the file and every window as they were.
    if (!chosen.has_value())
        return;
    SetEditedColor(Colors, UserPalettePath(), index, RgbToColor(chosen->red(), chosen->green(), chosen->blue()));
    ApplyColors();
}

void TForm15::PanelRightClick(int index)
{
    if (!AskYesNo(ProgramTitle, Text(AskResetColorLine)))
        return;
    RestoreOpeningColor(Colors, UserPalettePath(), index);
    ApplyColors();
}

void TForm15::Button1Click()
{
    if (!AskYesNo(ProgramTitle, Text(AskInitialColorsLine)))
        return;
    RestoreOpeningColors(Colors, UserPalettePath());
    ApplyColors();
}

void TForm15::Button2Click()
{
    if (!AskYesNo(ProgramTitle, Text(AskDefaultColorsLine)))
        return;
    // Restoring can fail; the dialog and the other windows are then not repainted. The text passed
    // along is the one for that failure.
    if (RestoreFactoryColors(Colors, UserPalettePath(), Text(DefaultCopyFailedLine)))
        ApplyColors();
}

// Runs after Colors has changed. The dialog is activated last, in case a repaint has brought
// another window forward.
void TForm15::ApplyColors()
{
    InputColors();
    if (RefreshMainWindow)
        RefreshMainWindow();
    RepaintPaletteWindows();
    activateWindow();
}

// Gives the palette line of a swatch or label, or -1 for any other object, which eventFilter
// passes on to QDialog.
int TForm15::ControlIndex(QObject* control) const
{
    for (int i = 0; i < PaletteLineCount; ++i) {
        if (control == Panels.at(i) || control == Labels.at(i))
            return i;
    }
    return -1;
}

bool TForm15::eventFilter(QObject* watched, QEvent* event)
{
    const int index = ControlIndex(watched);
    if (index < 0)
        return QDialog::eventFilter(watched, event);
    // Null for events that are not mouse events. The type is tested before mouse is used in both
    // conditions, and that order must stay.
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    // Qt sends an ordinary press before the double click; a left press falls through below, so
    // only the double click opens the colour choice.
    if (event->type() == QEvent::MouseButtonDblClick && mouse->button() == Qt::LeftButton) {
        PanelDblClick(index);
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::RightButton) {
        PanelRightClick(index);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
