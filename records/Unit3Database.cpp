#include "records/Unit3Database.h"

#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Utils.h"
#include "records/ChartDatabase.h"
#include "records/DatabaseListView.h"
#include "records/DatabaseLock.h"
#include "records/DatabaseSelection.h"
#include "records/MainWindowLinks.h"
#include "foundation/utils/Messages.h"
#include "foundation/utils/Scaling.h"
#include "records/SectionTexts.h"
#include "records/Unit7Selection.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

QChar DatabasePickMode = QLatin1Char('0');
QChar PendingForecastMode = QLatin1Char('0');
QString PickPurposeTitle;
QChar PickPurposeMode = QLatin1Char('0');
int SortColumn = 0;
QStringList SelectionRecords;
bool AddToSelection = false;
TForm3* Form3 = nullptr;

namespace {

const QColor ListColour(231, 247, 255);
const QColor SelectionListColour(213, 255, 243);

QToolButton* NewHeader(QWidget* parent)
{
    auto* header = new QToolButton(parent);
    header->setCheckable(true);
    header->setCursor(Qt::PointingHandCursor);
    header->setToolButtonStyle(Qt::ToolButtonTextOnly);
    header->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    header->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding-left: 3px; }"));
    return header;
}

} // namespace

TForm3::TForm3(QWidget* parent, int scaleIndex)
    : QDialog(parent)
{
    FormCreate(scaleIndex);
}

void TForm3::FormCreate(int scaleIndex)
{
    QFont formFont = font();
    formFont.setPointSize(DatabaseFontPointSize(scaleIndex, DpiFactor));
    setFont(formFont);
    Texts = LoadSectionTexts(QStringLiteral("Database"), 17);
    NewChartTexts = LoadSectionTexts(QStringLiteral("NewChart"), 65);
    setWindowTitle(SectionText(Texts, 1));

    Panel1 = NewHeader(this);
    Panel2 = NewHeader(this);
    Panel3 = NewHeader(this);
    Panel4 = NewHeader(this);
    ComboBox1 = new QComboBox(this);
    ListBox1 = new DatabaseListView(this);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const QFont listFont = DatabaseListFont(scaleIndex, DpiFactor);
    ListBox1->setFont(listFont);
    ListBox1->SetRowHeight(ScaledLength(16, 1 + 0.1 * scaleIndex, DpiFactor));
    ListBox1->installEventFilter(this);

    const int cell = QFontMetrics(listFont).horizontalAdvance(QLatin1Char('0'));
    Panel1->setFixedWidth(27 * cell);
    Panel2->setFixedWidth(6 * cell);
    Panel3->setFixedWidth(27 * cell);
    Panel4->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    ListBox1->setMinimumWidth(100 * cell);
    ListBox1->setMinimumHeight(22 * QFontMetrics(listFont).height());

    auto* headers = new QHBoxLayout;
    headers->setSpacing(1);
    for (QToolButton* header : {Panel1, Panel2, Panel3, Panel4}) {
        header->setFixedHeight(ComboBox1->sizeHint().height());
        headers->addWidget(header);
        connect(header, &QToolButton::clicked, this, [this, header] { HeaderClick(header); });
    }
    headers->addWidget(ComboBox1);

    Button1 = new QPushButton(ApplyCaption, this);
    Button2 = new QPushButton(SectionText(Texts, 4), this);
    Button3 = new QPushButton(SectionText(Texts, 5), this);
    Button4 = new QPushButton(DeleteCaption, this);
    Button5 = new QPushButton(SectionText(Texts, 6), this);
    Button6 = new QPushButton(HelpCaption, this);
    Button7 = new QPushButton(CloseCaption, this);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {Button1, Button2, Button3, Button4, Button5, Button6, Button7}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    layout->addLayout(headers);
    layout->addWidget(ListBox1, 1);
    layout->addSpacing(4);
    layout->addLayout(buttons);

    Panel2->setText(SectionText(Texts, 2));
    Panel2->setToolTip(SectionText(Texts, 9));
    Panel3->setText(SectionText(NewChartTexts, 10) + QStringLiteral("  "));
    Panel3->setToolTip(SectionText(Texts, 10));
    Panel4->setText(QStringLiteral("    ") + SectionText(NewChartTexts, 16));
    Panel4->setToolTip(SectionText(Texts, 11));
    ComboBox1->addItems(ChartKindNames);

    connect(ComboBox1, &QComboBox::activated, this, [this] { LoadDatabase(); });
    connect(ListBox1->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ListBox1Click(); });
    connect(ListBox1, &QListView::doubleClicked, this, [this] { ListBox1DblClick(); });
    connect(Button1, &QPushButton::clicked, this, [this] { ListBox1DblClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button6, &QPushButton::clicked, this,
            [this] { OpenHelpTopic(QStringLiteral("Database"), SectionText(Texts, 1)); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    setTabOrder(ComboBox1, ListBox1);
    setTabOrder(ListBox1, Button1);
}

void TForm3::LoadDatabase()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QToolButton* headers[] = {Panel1, Panel2, Panel3, Panel4};
    SortColumn = 0;
    for (int i = 0; i < 4; ++i)
        if (headers[i]->isChecked())
            SortColumn = i + 1;
    const int filterItem = std::max(ComboBox1->currentIndex(), 0);

    DatabaseListRequest request;
    request.filterItem = filterItem;
    request.sort = static_cast<DatabaseSort>(SortColumn);
    request.kindLetters = SectionText(Texts, 3);
    if (!Criteria.IsEmpty()) {
        // One selection for the whole listing: what a record finds (the Sun's
        // signs) serves the records after it.
        request.matchesCriteria =
            [selection = std::make_shared<DatabaseSelection>(Criteria, LoadChartSettingsValue(FilterKindLetter()))](
                const DatabaseEntry& entry) { return selection->Passes(entry.Fields); };
    }
    if (AddToSelection)
        request.keptSelection = SelectionRecords;
    DatabaseListing listing;
    int unreadable = 0;
    try {
        const LoadedDatabase database = LoadDatabaseEntries();
        unreadable = database.UnreadableLines;
        listing = DatabaseListing(database.Entries, request);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }

    const bool selectionActive = !Criteria.IsEmpty();
    QPalette palette = ListBox1->palette();
    palette.setColor(QPalette::Base, selectionActive ? SelectionListColour : ListColour);
    ListBox1->setPalette(palette);
    ComboBox1->setEnabled(DatabasePickMode != QLatin1Char('Y') && !selectionActive);

    if (SortColumn == 0)
        SelectionRecords = listing.Records();
    const int count = listing.size();
    ListBox1->SetListing(std::move(listing));

    // A pick names what the person is picked for; the plain window counts the charts.
    const bool picking = DatabasePickMode != QLatin1Char('0') && DatabasePickMode == PickPurposeMode
                         && !PickPurposeTitle.isEmpty();
    setWindowTitle(picking ? PickPurposeTitle + QStringLiteral("  \u00B7  ") + SectionText(Texts, 1)
                           : SectionText(Texts, 1) + QStringLiteral(" · ") + QString::number(count));
    const bool natal = filterItem == 0;
    Panel1->setText(natal ? SectionText(NewChartTexts, 3) : SectionText(NewChartTexts, 4));
    Panel1->setToolTip(natal ? SectionText(Texts, 7) : SectionText(Texts, 8));

    show();
    ListBox1->clearFocus();
    if (ListBox1->count() > 0) {
        ListBox1->setCurrentRow(0);
    }
    ListBox1Click();
    Button3->setEnabled(false);
    QApplication::restoreOverrideCursor();
    ReportUnreadableLines(unreadable);
}

// Said once for each state of the file, not at every sorting or filtering.
void TForm3::ReportUnreadableLines(int count)
{
    const QFileInfo file(DatabaseFileName());
    const QString state = QString::number(count) + QLatin1Char('/') + QString::number(file.size()) + QLatin1Char('/')
                          + file.lastModified().toString(Qt::ISODateWithMs);
    if (count == 0 || state == ReportedFileState)
        return;
    ReportedFileState = state;
    ShowMsg(SectionText(Texts, 16).arg(count));
}

void TForm3::SetUnsortedList()
{
    for (QToolButton* header : {Panel1, Panel2, Panel3, Panel4})
        header->setChecked(false);
    SortColumn = 0;
}

void TForm3::HeaderClick(QToolButton* header)
{
    const bool pressed = header->isChecked();
    SetUnsortedList();
    header->setChecked(pressed);
    LoadDatabase();
}

void TForm3::ListBox1Click()
{
    const std::vector<int> selected = ListBox1->selectedRows();
    const bool any = !selected.empty();
    Button1->setEnabled(any);
    Button4->setEnabled(any);
    Button2->setEnabled(any && DatabasePickMode != QLatin1Char('Y'));
    Button5->setEnabled(ListBox1->count() > 0);
    ComboBox1->setEnabled(DatabasePickMode == QLatin1Char('0') && Criteria.IsEmpty());
    Button3->setEnabled(std::any_of(selected.begin(), selected.end(), [](int row) { return row > 0; }));
}

void TForm3::ListBox1DblClick()
{
    const int current = ListBox1->currentRow();
    if (current < 0)
        return;
    OpenForPickMode(ListBox1->recordAt(current));
    DatabasePickMode = QLatin1Char('0');
    SetUnsortedList();
    if (!SelectionWindow || !SelectionWindow->isVisible())
        hide();
}

void TForm3::OpenForPickMode(const QString& record)
{
    const QChar mode = DatabasePickMode;
    if (QStringLiteral("DMFdmf").contains(mode)) {
        PendingForecastMode = mode;
        if (!ChartLinks.pickForecastPerson)
            return ReportNotAvailable();
        ChartLinks.pickForecastPerson(record, mode);
        return;
    }
    if (mode == QLatin1Char('Y')) {
        if (!ChartLinks.openSecondChart)
            return ReportNotAvailable();
        ChartLinks.openSecondChart(record);
        return;
    }
    if (!ChartLinks.openChart)
        return ReportNotAvailable();
    ChartLinks.openChart(record);
    if (!QStringLiteral("SLGJTPWAXZ").contains(mode))
        return;
    if (!ChartLinks.startTechnique)
        return ReportNotAvailable();
    ChartLinks.startTechnique(mode.toLower());
}

void TForm3::ReportNotAvailable()
{
    ShowMsg(SectionText(Texts, 14));
}

QStringList TForm3::SelectedRecords() const
{
    QStringList records;
    for (const int row : ListBox1->selectedRows())
        records << ListBox1->recordAt(row);
    return records;
}

bool TForm3::ChangeDatabase(const std::function<void()>& change)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool changed = false;
    try {
        changed = WithDatabaseLock(change);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (!changed)
        ShowMsg(SectionText(Texts, 15));
    return changed;
}

void TForm3::Button2Click()
{
    const int current = ListBox1->currentRow();
    if (current < 0)
        return;
    SaveTextUtf8(DataFolder + QStringLiteral("OpenChart"), ListBox1->recordAt(current));
    if (ChartLinks.startNewInstance)
        ChartLinks.startNewInstance();
}

void TForm3::Button3Click()
{
    const QStringList chosen = SelectedRecords();
    SetUnsortedList();
    if (ChangeDatabase([&chosen] { MoveChartRecordsToTop(chosen); }))
        LoadDatabase();
}

void TForm3::Button4Click()
{
    const QStringList chosen = SelectedRecords();
    if (!AskYesNo(QString(), SectionText(Texts, chosen.size() > 1 ? 13 : 12)))
        return;
    SetUnsortedList();
    if (ChangeDatabase([&chosen] { RemoveChartRecords(chosen); }))
        LoadDatabase();
}

QChar TForm3::FilterKindLetter() const
{
    const int item = ComboBox1->currentIndex();
    return item <= 0 ? QLatin1Char('N') : CharAt1(ChartKindLetters, item + 2);
}

void TForm3::Button5Click()
{
    if (!SelectionWindow)
        SelectionWindow = new TForm7(this);
    SelectionWindow->show();
    SelectionWindow->raise();
}

void TForm3::Button7Click()
{
    // Closing the selection lists the whole database again, so it goes first.
    if (SelectionWindow)
        SelectionWindow->close();
    hide();
    SetUnsortedList();
    DatabasePickMode = QLatin1Char('0');
}

void TForm3::closeEvent(QCloseEvent* event)
{
    Button7Click();
    QDialog::closeEvent(event);
}

void TForm3::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Button7Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool TForm3::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            ListBox1DblClick();
            return true;
        }
        if (key == Qt::Key_Delete) {
            Button4Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
