/*
 * Builds the controls that horary windows have in common. The buttons come back without text and
 * the layout without a parent, so the calling window has to set the texts and install the layout.
 */
#include "horary/HoraryButtons.h"

#include "foundation/Language.h"
#include "horary/HoraryJudgement.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

HoraryButtonRow MakeHoraryButtonRow(QDialog* window)
{
    HoraryButtonRow row;
    row.Layout = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        row.Buttons[i] = new QPushButton(window);
        if (i == 3)
            row.Layout->addStretch(1);
        row.Layout->addWidget(row.Buttons[i]);
    }
    QObject::connect(row.Buttons[4], &QPushButton::clicked, window, &QDialog::close);
    return row;
}

void FillSignificatorBox(QComboBox* box, const QString& names)
{
    const QStringList items = names.split(QLatin1Char('@'));
    // Clearing and refilling must not reach the box's listeners as a change of selection.
    const QSignalBlocker blocker(box);
    box->clear();
    // Entry 0 is skipped, so box item 0 stands for entry 1.
    for (std::size_t i = 1; i < HorarySignificatorPoints.size(); ++i) {
        const int code = HorarySignificatorPoints[i];
        const QString name = items.value(static_cast<int>(i) - 1).trimmed();
        box->addItem(name.isEmpty() ? PointNames.value(code) : name, code);
    }
}
