#pragma once
// The aspects-and-ingress window: the sky's month day by day in the clock
// time of the region chosen in the date dialog. The month is computed once
// for its region and place and only painted again after a colour change or
// for a printable page; a day clicked shows that day's positions in the
// image viewer beside it.

#include "forecasts/ForecastSession.h"
#include "forecasts/ForecastTableWindow.h"
#include "forecasts/SkyMonth.h"
#include "forecasts/SkyMonthPicture.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>

class QPushButton;

class TForm32 : public TForecastTableWindow {
    Q_OBJECT
public:
    explicit TForm32(QWidget* parent = nullptr);

    // Takes the session's month, region and clock; Location is the place
    // whose lunar days are counted (a location string).
    void ShowSession(const ForecastSession& Session, const QString& Location);
    void DrawTable() override;
    // The positions at local noon of a day of the shown month, in the viewer.
    void OpenDailyPlanets(int Day);
    // Hotspot handling for a click at (X, Y) on the picture.
    void PictureClicked(int X, int Y) override;

    void Button1Click() override; // previous month
    void Button2Click() override; // current month
    void Button3Click() override; // next month
    void MenuNewTableClick();

    int AspectIngressYear = 0;
    int AspectIngressMonth = 0;
    int DailyPositionsDay = 0;
    // The current month for "=" (universal time now); tests fix it.
    std::function<TimeArray()> Now;
    // How often a month was computed (a repaint computes nothing).
    int MonthsComputed = 0;

    // Below the table: Scroll to Top and the month buttons again.
    QPushButton* Button4 = nullptr;
    QPushButton* Button5 = nullptr;
    QPushButton* Button6 = nullptr;
    QPushButton* Button7 = nullptr;

protected:
    QImage Picture(const PageStyle& style, QChar mode) const override;
    QString ProposedFileName() const override;
    int HotspotHeight(const QString& action) const override;

private:
    const SkyMonth& ShownMonth();
    SkyMonthPage Page() const;
    QString MonthTitle() const;
    void ShowMonth(int Year, int Month);

    ForecastSession Session;
    std::array<double, 2> Place{};
    QString PlaceText;
    QStringList ForecastLines;
    // The month computed last and what it was computed for.
    std::optional<SkyMonth> Computed;
    std::tuple<int, int, QString, std::array<double, 2>> ComputedFor;
};

extern TForm32* Form32;

// Opens (creating it once) the window on the session.
void ShowAspectsIngress(const ForecastSession& Session, const QString& Location);
