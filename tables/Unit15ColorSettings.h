#pragma once
// The colour settings window: the twelve palette colours as swatches with
// their names. A double click chooses a colour, a right click returns it to
// its colour at opening; Initial and Default return all of them. Every change
// is written to the palette file at once and shown at once.

#include "tables/ColorEdits.h"

#include <QColor>
#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;

// Lines of the language section "ColorSettings".
constexpr int ColorSettingsTextCount = 17;

class TForm15 : public QDialog {
    Q_OBJECT
public:
    explicit TForm15(QWidget* parent = nullptr);

    // Loads the user's palette and shows the window modally beside the main window.
    void OpenColorSettings();
    // The user's palette as the opening colours; a damaged file opens with
    // the factory palette.
    void LoadColors();
    void InputColors();

    void PanelDblClick(int index);
    void PanelRightClick(int index);
    void Button1Click();
    void Button2Click();

    // The colour dialog, replaceable by tests; nothing when cancelled.
    std::function<std::optional<QColor>(const QColor& current, QWidget* parent)> ChooseColor;
    // Redraws the main window with the palette file as it now is.
    std::function<void()> RefreshMainWindow;

    std::array<QFrame*, PaletteLineCount> Panels{};
    std::array<QLabel*, PaletteLineCount> Labels{};
    QPushButton* Button1 = nullptr; // Initial
    QPushButton* Button2 = nullptr; // Default
    QPushButton* Button3 = nullptr; // Help
    QPushButton* Button4 = nullptr; // Close
    ColorEditState Colors;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    QString Text(int line) const;
    void ApplyColors();
    int ControlIndex(QObject* control) const;

    QStringList Texts;
};

extern TForm15* Form15;
