#include "records/NewChartEntryCheck.h"

#include "foundation/Utils.h"
#include "foundation/utils/Messages.h"
#include "records/SectionTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

QComboBox* NewTimeBox(QWidget* parent, const QStringList& items, int maxLength)
{
    auto* box = new QComboBox(parent);
    box->addItems(items);
    box->setEditable(true);
    box->lineEdit()->setMaxLength(maxLength);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return box;
}

QStringList NumberItems(int first, int last, int width)
{
    QStringList items;
    for (int i = first; i <= last; ++i)
        items << IntToStrZero(i, width);
    return items;
}

BoxEntryVerdict JudgeBoxEntry(const QString& text, const QString& selectedItem, int min, int max)
{
    const QString typed = Trim(text);
    if (typed.isEmpty())
        return BoxEntryVerdict::Empty;
    if (typed == selectedItem)
        return BoxEntryVerdict::Accepted;
    bool ok = false;
    const int value = typed.toInt(&ok);
    if (!ok)
        return BoxEntryVerdict::NotANumber;
    return value >= min && value <= max ? BoxEntryVerdict::Accepted : BoxEntryVerdict::OutOfRange;
}

bool BoxEntryChecker::Validate(QComboBox* box, int min, int defaultItem, int max)
{
    if (Refusing)
        return true;
    const int selected = box->currentIndex();
    const BoxEntryVerdict verdict
        = JudgeBoxEntry(box->currentText(), selected >= 0 ? box->itemText(selected) : QString(), min, max);
    switch (verdict) {
    case BoxEntryVerdict::Accepted:
        return true;
    case BoxEntryVerdict::Empty:
        // The user may still be typing into the box that has the focus.
        if (!box->hasFocus())
            box->setCurrentIndex(defaultItem);
        return true;
    case BoxEntryVerdict::NotANumber:
    case BoxEntryVerdict::OutOfRange:
        break;
    }
    // Moving the focus back to the box and the message box's taking it both
    // end editing elsewhere; none of that is a new entry to check.
    const QScopedValueRollback<bool> refusing(Refusing, true);
    QApplication::beep();
    box->setFocus();
    // The default goes back before the message, so nothing that runs while
    // the message is up can meet the refused text again.
    box->setCurrentIndex(defaultItem);
    box->setEditText(box->itemText(defaultItem)); // the item may have been selected already
    ShowMsg(SectionText(Texts, verdict == BoxEntryVerdict::NotANumber ? 20 : (max > 1000 ? 29 : 21)));
    return false;
}
