#pragma once
// What the new-chart and database windows ask of other windows. The main
// window fills these when it creates itself; a link left empty is a window
// this version does not have yet, and the command that needs it says so.

#include <QChar>
#include <QString>
#include <functional>

struct ChartWindowLinks {
    // Opens a chart record in the main window (chart kind reset first).
    std::function<void(const QString& record)> openChart;
    // Opens a record as the second chart of a synastry.
    std::function<void(const QString& record)> openSecondChart;
    // Starts a return or technique (lower-case letter) on the chart just opened.
    std::function<void(QChar technique)> startTechnique;
    // Opens a return record over the birth chart shown, the returning body's
    // birth longitude with it (the location window's Apply of a return).
    std::function<void(const QString& record, double returnLongitude)> openReturnChart;
    // Takes the person of a period forecast ('D', 'M', 'F', 'd', 'm', 'f').
    std::function<void(const QString& record, QChar mode)> pickForecastPerson;
    // Starts a second instance of the program (it opens the hand-off file).
    std::function<void()> startNewInstance;
};

extern ChartWindowLinks ChartLinks;

// Shows a help topic in the help window, or its page in the browser while
// there is no help window.
void OpenHelpTopic(const QString& topic, const QString& caption);
