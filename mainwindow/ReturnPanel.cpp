/*
 * Builds the return panel and switches the page between a birth chart, its return and both
 * together. OpenReturnChart stores the two records in ShownReturn and shows the panel; a click on
 * a radio button then goes through ShowReturnView to OpenReturnView, which loads the records for
 * the view. The panel's hidden flag doubles as the state that tells whether a return is open, so
 * EndReturn hides it and clears the stored pair together. The free functions above the panel code
 * read kinds from the letter in each record.
 */
#include "mainwindow/ReturnPanel.h"

#include "calculation/ChartKinds.h"
#include "drawing/DrawingKit.h"
#include "drawing/Palette.h"
#include "foundation/Language.h"
#include "foundation/utils/Strings.h"
#include "mainwindow/ChartPageView.h"
#include "mainwindow/ForecastMenu.h"
#include "mainwindow/MainCharts.h"
#include "mainwindow/MainGlobals.h"
#include "mainwindow/Unit1Main.h"
#include "records/ChartRecord.h"
#include "records/Unit3Database.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int KindColumn = 54;

QChar KindLetterOf(const QString& record)
{
    return CharAt1(record, KindColumn);
}

} // namespace

bool IsBirthRecord(const QString& record)
{
    // A null letter is ruled out first, so a record without a kind letter does not count as a
    // birth record.
    const QChar letter = KindLetterOf(record);
    return !letter.isNull() && QStringLiteral("MFO").contains(letter);
}

ReturnPair ReturnPairOf(const QString& first, const QString& second)
{
    // Only the first record is tested. If it is no birth record, the second is taken as the birth
    // chart without a check.
    return IsBirthRecord(first) ? ReturnPair{first, second} : ReturnPair{second, first};
}

QChar ReturnLetterOf(const ReturnPair& pair)
{
    // Every letter but 'L' counts as solar, so the result is one of two letters even for an
    // unexpected record.
    return KindLetterOf(pair.Return) == QLatin1Char('L') ? QLatin1Char('L') : QLatin1Char('S');
}

QChar ReturnWithNatalKind(QChar returnLetter)
{
    return returnLetter == QLatin1Char('L') ? QLatin1Char('U') : QLatin1Char('B');
}

QChar ReturnRestartLetter(QChar chartKind, const ReturnPair& pair)
{
    // The record is asked as well as the chart kind, because while the birth chart is shown the
    // kind no longer tells which return is open. Kind 'N' with a return record of letter 'L' still
    // gives 'l'.
    const bool lunar = chartKind == QLatin1Char('L') || chartKind == QLatin1Char('U')
                       || ReturnLetterOf(pair) == QLatin1Char('L');
    return lunar ? QLatin1Char('l') : QLatin1Char('s');
}

QString ReturnCaption(QChar chartKind, const QString& dateText)
{
    const bool solar = chartKind == QLatin1Char('S') || chartKind == QLatin1Char('B');
    // The captions are those of the radio buttons: 1 solar, 2 lunar, 3 the view with the birth
    // chart. Kind 'U' therefore takes caption 2, the date and then caption 3.
    QString caption = QStringLiteral(" - ") + MainRadioButtonCaptions.value(solar ? 1 : 2) + QLatin1Char(' ') + dateText;
    if (chartKind == QLatin1Char('B') || chartKind == QLatin1Char('U'))
        caption += QStringLiteral(" - ") + MainRadioButtonCaptions.value(3);
    return caption;
}

// ---- The panel on the main window -----------------------------------------

void TForm1::CreateReturnPanel()
{
    // The panel is a child of PageView, so the page view has to exist before this runs, and the
    // panel's position is counted from its corner.
    Panel4 = new QFrame(PageView);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    Panel4->setAutoFillBackground(true);
    Panel4->hide();
    Button5 = new QPushButton(QStringLiteral("×"), Panel4);
    Button5->setObjectName(QStringLiteral("Button5"));
    Button5->setToolTip(CloseCaption);
    Button6 = new QPushButton(QStringLiteral("+"), Panel4);
    Button6->setObjectName(QStringLiteral("Button6"));
    // The lookup returns a copy, so removing the ellipsis leaves the menu's own caption as it is.
    Button6->setToolTip(MenuCaptions.value(QStringLiteral("MenuNewChart")).remove(QStringLiteral("…")));
    for (QPushButton* button : {Button5, Button6}) {
        button->setFixedSize(RoundToInt(DpiFactor * 23), RoundToInt(DpiFactor * 22));
        // Clicking a button here does not take the keyboard focus away from where it was.
        button->setFocusPolicy(Qt::NoFocus);
    }
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(1);
    buttons->addStretch();
    buttons->addWidget(Button6);
    buttons->addWidget(Button5);
    auto* column = new QVBoxLayout(Panel4);
    column->setContentsMargins(4, 2, 4, 4);
    column->setSpacing(2);
    column->addLayout(buttons);
    auto* group = new QButtonGroup(Panel4);
    for (int i = 0; i < static_cast<int>(ReturnRadioButtons.size()); ++i) {
        auto* radio = new QRadioButton(MainRadioButtonCaptions.value(i), Panel4);
        radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        radio->setFocusPolicy(Qt::NoFocus);
        // The list index becomes the button id that the click handler below reads: 0 the birth
        // chart, 1 and 2 the solar and lunar return, 3 both charts.
        group->addButton(radio, i);
        column->addWidget(radio);
        ReturnRadioButtons.at(i) = radio;
    }
    connect(Button5, &QPushButton::clicked, this, &TForm1::Button5Click);
    connect(Button6, &QPushButton::clicked, this, &TForm1::Button6Click);
    // The signal comes from clicks only, so setChecked in OpenReturnChart marks a button without
    // opening the view a second time.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        ShowReturnView(id == 0 ? ReturnView::Natal : id == 3 ? ReturnView::WithNatal : ReturnView::Return);
    });
}

bool TForm1::ReturnPanelShown() const
{
    // Unlike isVisible, this stays true while a parent window is itself not on the screen.
    return !Panel4->isHidden();
}

bool TForm1::ReturnShownWithNatal() const
{
    return ReturnPanelShown() && ReturnRadioButtons.at(3)->isChecked();
}

void TForm1::OpenReturnChart(const QString& returnRecord, double returnLongitude)
{
    // A return opened over another return belongs to the same birth chart.
    const QString natal = ReturnPanelShown() ? ShownReturn.Natal : CurrentChartRecord;
    ShownReturn = {natal, returnRecord};
    ReturnLongitude = returnLongitude;
    const QChar letter = ReturnLetterOf(ShownReturn);
    // Only the button of the return's own type is offered; the birth chart and the combined view
    // stay available for both types.
    ReturnRadioButtons.at(1)->setVisible(letter == QLatin1Char('S'));
    ReturnRadioButtons.at(2)->setVisible(letter == QLatin1Char('L'));
    ReturnRadioButtons.at(letter == QLatin1Char('S') ? 1 : 2)->setChecked(true);
    // The panel has to be shown first, because OpenReturnView does nothing while it is hidden.
    Panel4->show();
    OpenReturnView(ReturnView::Return);
}

ReturnView TForm1::CheckedReturnView() const
{
    if (ReturnRadioButtons.at(0)->isChecked())
        return ReturnView::Natal;
    return ReturnRadioButtons.at(3)->isChecked() ? ReturnView::WithNatal : ReturnView::Return;
}

void TForm1::ShowReturnView(ReturnView view)
{
    CloseLinkedWindows();
    OpenReturnView(view);
}

// The records come from the pair the panel was made for, never from the
// chart shown, which the user may have replaced since.
void TForm1::OpenReturnView(ReturnView view)
{
    if (!ReturnPanelShown())
        return;
    // Working from a copy keeps both records intact even if ShownReturn changes while the chart is
    // being applied.
    const ReturnPair pair = ShownReturn;
    // The flag is set for the whole of the loading and gets its former value back on leaving the
    // function.
    const QScopedValueRollback<bool> ownView(OpeningReturnView, true);
    const bool natalFirst = view == ReturnView::Natal;
    // The record to show goes first. In the combined view that is the return, with the birth chart
    // second, and a solar return is then applied as kind 'B'.
    CurrentChartRecord = natalFirst ? pair.Natal : pair.Return;
    SecondChartRecord = natalFirst ? pair.Return : pair.Natal;
    ChartKind = QLatin1Char('0');
    if (view == ReturnView::WithNatal)
        ApplyDataStr2(pair.Natal, ReturnWithNatalKind(ReturnLetterOf(pair)));
    else
        ApplyUserDataString(CurrentChartRecord);
}

void TForm1::EndReturn()
{
    Panel4->hide();
    ShownReturn = {};
    ReturnLongitude.reset();
}

void TForm1::Button5Click()
{
    if (!ReturnPanelShown())
        return;
    // The record is copied out before EndReturn empties the pair.
    const QString natal = ShownReturn.Natal;
    CloseLinkedWindows();
    EndReturn();
    ShowChartAlone(natal);
}

// The return starts again from the birth chart of the pair shown: the
// database window, whatever line it has chosen, plays no part.
void TForm1::Button6Click()
{
    if (!ReturnPanelShown())
        return;
    // The letter has to be read before Button5Click, which clears the pair it is taken from.
    const QChar letter = ReturnRestartLetter(ChartKind, ShownReturn);
    Button5Click();
    ContinueForecast(this, letter);
}

void TForm1::PlaceReturnPanel()
{
    // The live chart and the other kinds end the return shown.
    if (!IsKindIn(ChartKind, QStringLiteral("NSLBU")))
        EndReturn();
    if (!ReturnPanelShown())
        return;
    QPalette colours = Panel4->palette();
    colours.setColor(QPalette::Window, QtColor(ColorScheme.BackgroundColor));
    Panel4->setPalette(colours);
    // The size is settled before the position, since both places below are worked out from the
    // panel's width and height.
    Panel4->adjustSize();
    const PagePicture& table = ShownPage.Images.at(DataTablePicture);
    const PagePicture& wheel = ShownPage.Images.at(WheelPicture);
    const bool pair = IsKindIn(ChartKind, DoubleChartKinds);
    // Beside the birth data on a single page; above the aspect grid,
    // inside the wheel's right edge, on a bi-wheel.
    const QPoint place = pair ? QPoint(wheel.Rect().right() - Panel4->width() - 2,
                                       ShownPage.Images.at(PointTablePicture).Pos.y() - Panel4->height() - ScaleIndex - 8)
                              : QPoint(table.Pos.x() - ScaleIndex - 12 - Panel4->width(),
                                       table.Rect().bottom() + 1 - Panel4->height());
    // Negative coordinates become 0, which keeps the panel from sliding off the left or top edge
    // when there is too little room.
    Panel4->move(std::max(place.x(), 0), std::max(place.y(), 0));
    Panel4->raise();
}
