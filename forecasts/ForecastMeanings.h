#pragma once
// What a forecast table hands the meaning window with a click: the person,
// the natal chart and the highlight marks of its own session, the transiting
// points at the moment of the row clicked and the month of that row. Each
// table explains its own events; nothing of another table or person is read.

#include "forecasts/ForecastSession.h"
#include "interpretation/ForecastMeaning.h"

#include <QString>

class QWidget;

// The context of a click on a row of Session's table at Moment (universal
// time), in the month Year and Month of the table.
ForecastMeaningContext ForecastMeaningContextOf(const ForecastSession& Session, const TimeArray& Moment, int Year,
                                                int Month);

// Shows the meaning of Key, clicked in Table, and stands the meaning window
// beside the table.
void OpenTableMeaning(QWidget* Table, const QString& Key, const ForecastMeaningContext& Context);
