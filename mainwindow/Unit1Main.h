#pragma once
// The main window: start-up and shutdown, the chart of the current moment,
// opening chart records into the chart state, and the menus that reach every
// other window.

#include "mainwindow/MainSettings.h"

#include <QMainWindow>
#include <QString>

class QAction;
class QActionGroup;
class QMenu;
class QScrollArea;
class QTimer;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Opens a chart record as the chart shown; a record too short for its
    // fixed columns or of no known kind fails with the range error, and
    // nothing of it is taken over.
    void ApplyUserDataString(const QString& Data);
    // Opens Data as the second chart of a double chart of kind ChType (Y, B, U).
    void ApplyDataStr2(const QString& Data, QChar ChType);
    // The chart of the current moment at the user's current location.
    void GetCurrentChartSettings();
    // Recomputes whatever is shown with the settings files as they now are.
    void FormRefresh();
    void CalculateChart();
    void StopCurrentTime();
    void MenuCurrentChartClick();

    QMenu* MenuLanguage = nullptr;
    QMenu* MenuScale = nullptr;
    QAction* MenuCurrentChart = nullptr;
    QAction* MenuCurrentPause = nullptr;
    QTimer* Timer1 = nullptr; // the live chart, once a second
    QTimer* Timer4 = nullptr; // the deferred start-up, once

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void FormCreate();
    void Timer4Timer();
    void Timer1Timer();
    // A language or scale change writes every settings file before the new
    // instance starts, so the two instances never race for them.
    void ApplySettings(QAction* item);
    QString CurrentWindowState() const;
    WindowBounds CurrentWindowBounds() const;
    void FormClose();
    void CreateMenus();
    void AddLanguageMenuItems();
    void AddScaleMenuItems();
    void SetWindowGeometry();
    void SetChartCaption();
    // Name, kind, time mode, settings and place of a record.
    void LoadRecordIdentity(const QString& Data, QChar kind, QChar gender);
    void SetChartPlace(const QString& location);
    // The live chart's local time now, with the offset in force now.
    void SetCurrentMoment();

    QScrollArea* ChartPage = nullptr;
    QActionGroup* LanguageGroup = nullptr;
    QActionGroup* ScaleGroup = nullptr;
};

extern TForm1* Form1;
