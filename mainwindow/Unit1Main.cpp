#include "mainwindow/Unit1Main.h"

#include "foundation/Language.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(ProgramTitle);
    resize(1000, 700);
}
