#pragma once
// The monthly forecast window: one month of a person's forecast as one tall
// table (MonthlyTableDrawing), with month navigation, a menu of the months
// shown lately, and clicks that explain an event, open the day's table or
// start a new table. The window owns its session; its month data are kept
// under the key of everything they depend on, so a highlight or colour
// change repaints them and anything else computes them anew.

#include "forecasts/ForecastSession.h"
#include "forecasts/ForecastTableWindow.h"
#include "forecasts/MonthlyForecastData.h"
#include "forecasts/MonthlyTableDrawing.h"

#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;

class TForm30 : public TForecastTableWindow {
    Q_OBJECT
public:
    explicit TForm30(QWidget* parent = nullptr);

    // Takes the session as the window's own and shows its month, keeping the
    // highlight chosen unless the table that opened it hands on its own.
    void ShowSession(const ForecastSession& Session);
    const ForecastSession& Session() const { return Session_; }
    int MonthlyYear() const { return Year_; }
    int MonthlyMonth() const { return Month_; }

    void DrawTable() override;

    // "<", "=" and ">" (the buttons above and below the table).
    void Button1Click() override;
    void Button2Click() override;
    void Button3Click() override;
    // The month of item k (1-5) of the recent months.
    void MenuForecastMonthClick(int k);
    void PictureClicked(int x, int y) override;
    void OpenDailyForecast(int Day);
    void MenuForecastLongtermClick();
    void MenuForecastNewTableClick();

    // Universal time now; tests fix it.
    std::function<Timestamp()> NowStamp;

    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;
    QPushButton* Button8 = nullptr;
    QPushButton* Button9 = nullptr;
    QAction* MenuForecastLongterm = nullptr;
    QAction* MenuForecastRadix = nullptr;
    std::array<QAction*, 5> MenuForecastMonths{};
    // Year (4), month (2) and title of the months shown lately, oldest first.
    QStringList MonthHistory;

protected:
    void SettingsApplied() override;
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;
    bool IsWomansChart() const override;
    int HotspotHeight(const QString& action) const override;
    void showEvent(QShowEvent* event) override;

private:
    // The month shown, kept also by the drawing that shows it.
    std::shared_ptr<const MonthlyMonthData> MonthData() const;
    MonthlyDrawing LayOut(const PageStyle& style) const;
    void ShowMonth(int year, int month);
    void MoveToMonth(int year, int month);
    void KeepNatalArcsNear();
    void UpdateMonthButtons();
    void UpdateRecentMonths(const QString& title);
    void UpdateLinks();

    ForecastSession Session_;
    int Year_ = 2000;
    int Month_ = 1;
    MonthlyTexts Texts_;
    mutable std::shared_ptr<const MonthlyMonthData> Data_;
};

extern TForm30* Form30;

// Opens (creating it once) the monthly window on the session.
void ShowMonthlyForecast(const ForecastSession& Session);
