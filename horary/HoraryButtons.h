#pragma once
// What the horary windows share: their row of five buttons (three commands,
// then Help and Close) and the significator boxes of the question and of the
// judgement.

#include <QString>
#include <array>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;

struct HoraryButtonRow {
    std::array<QPushButton*, 5> Buttons{};
    QHBoxLayout* Layout = nullptr;
};

// The five buttons of Window laid out in a row; the fifth closes the window.
HoraryButtonRow MakeHoraryButtonRow(QDialog* window);

// The significators the question offers, named by the "@" list Names (the
// point's own name where the list is short), each item holding its point code.
void FillSignificatorBox(QComboBox* box, const QString& names);
