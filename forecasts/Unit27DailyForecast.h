#pragma once
// The daily forecast window: the person's long-term background, the day's
// positions, transits and sensitive points and the Moon's day, as one tall
// picture; a click on an event explains it in the meaning window, a click on
// the date asks for another one. The window owns its session: only its own
// Apply, its day buttons or an opening from another table change it.

#include "forecasts/DailyForecastTable.h"
#include "forecasts/ForecastSession.h"
#include "forecasts/ForecastTableWindow.h"

class QAction;
class QPushButton;

class TForm27 : public TForecastTableWindow {
    Q_OBJECT
public:
    explicit TForm27(QWidget* parent = nullptr);

    // Takes the session as the window's own, works out its day and shows it;
    // Location is the place of the lunar days (a location string).
    void ShowSession(const ForecastSession& Session, const QString& Location);
    const ForecastSession& Session() const { return Session_; }
    const DailyForecastData& Data() const { return Data_; }

    void DrawTable() override;
    // The picture's click at (x, y): the meaning of the events there, or the
    // date dialog for the title.
    void PictureClicked(int x, int y) override;
    void Button1Click() override; // the day before
    void Button2Click() override; // today
    void Button3Click() override; // the day after
    void MenuForecastNewDateClick();
    void MenuForecastMonthlyClick();
    void MenuForecastLongtermClick();

    QPushButton* Button4 = nullptr; // the natal table
    QAction* MenuForecastMonthly = nullptr;
    QAction* MenuForecastLongterm = nullptr;
    QAction* MenuForecastRadix = nullptr;

protected:
    void SettingsApplied() override;
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;
    bool IsWomansChart() const override;
    void HighlightChanged() override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateButtons(const QStringList& forecast);
    void MoveTo(const TimeArray& Moment);
    void ShowDay();
    void ShowCommandStates();
    void OpenPeriodTable(ForecastPurpose Purpose);

    ForecastSession Session_;
    QString Location_;
    DailyForecastData Data_;
    DailyTableTexts Texts_;
};

extern TForm27* Form27;

// The day's table of a session: the window is made on first use.
void ShowDailyForecast(const ForecastSession& Session);
