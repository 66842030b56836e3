#pragma once
// The about box: the program's title, version and licence, and the maker's
// web and mail links when a settings file names them.

#include "mainwindow/AboutLinks.h"

#include <QDialog>

class QLabel;
class QPushButton;

class TForm4 : public QDialog {
    Q_OBJECT
public:
    TForm4(const AboutLinks& links, const QString& caption, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // the title
    QLabel* Label2 = nullptr;  // the version
    QLabel* Label3 = nullptr;  // the licence with its link
    QLabel* Label10 = nullptr; // the web link, absent without an address
    QLabel* Image2 = nullptr;  // the mail link, absent without an address
    QPushButton* Button2 = nullptr;

private:
    void FormCreate(const AboutLinks& links);
};

extern TForm4* Form4;
