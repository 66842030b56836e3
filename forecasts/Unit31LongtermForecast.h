#pragma once
// The long-term forecast: a person's year as twelve month blocks in one tall
// picture. The window owns its session; its year buttons move through the
// years of the same person, a click on an event opens its meaning, on a
// month's name that month's table, on the year a new table.

#include "forecasts/ForecastSession.h"
#include "forecasts/ForecastTableWindow.h"
#include "forecasts/LongtermPicture.h"
#include "forecasts/LongtermYear.h"

#include <QStringList>

class QPushButton;

class TForm31 : public TForecastTableWindow {
    Q_OBJECT
public:
    explicit TForm31(QWidget* parent = nullptr);

    // Takes the session as the window's own and shows its year.
    void ShowSession(const ForecastSession& Session);
    void DrawTable() override;
    const ForecastSession& Session() const { return Session_; }
    int LongtermYear() const { return Year_; }

    void Button1Click() override; // previous year
    void Button2Click() override; // the current year
    void Button3Click() override; // next year
    // Acts on a click at (x, y) of the picture.
    void PictureClicked(int x, int y) override;
    void OpenMonthlyForecast(int Month);
    // The meaning of an event clicked in the month block of MonthKey (year
    // and month).
    void OpenEventMeaning(const QString& MonthKey, const QString& Key);

    QPushButton* Button4 = nullptr; // the natal table
    // The row below the table: Scroll to Top, the natal table and the year
    // buttons again, for a long table read to its end.
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QAction* MenuForecastRadix = nullptr;

protected:
    void SettingsApplied() override;
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;
    bool IsWomansChart() const override;
    int HotspotHeight(const QString& action) const override;

private:
    // The laid-out picture in a style, with its clickable rectangles.
    LongtermDrawing LayOut(const PageStyle& style) const;
    void ShowYear(int Year);
    void UpdateYearButtons();
    void OpenDateDialog();

    ForecastSession Session_;
    int Year_ = 0;
    mutable LongtermYearCache Cache;
    QStringList Titles;
};

extern TForm31* Form31;
