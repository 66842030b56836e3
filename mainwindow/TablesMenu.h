#pragma once
// The Tables menu: the table of aspects and the planetary ladder page of the
// chart shown, and the two tables of a date range (the sky's aspects and
// ingresses of a month, the planetary hours of a week), which start with the
// forecast date dialog; the text tables of the tables window; and the menu's
// help topic. An item whose link is empty stays disabled.

#include "foundation/utils/Timestamps.h"

class QMenu;
class QMenuBar;
class TForm1;

// Adds the Tables menu to the bar.
QMenu* CreateTablesMenu(TForm1* mainWindow, QMenuBar* bar);
// Enables the items whose window exists (its link is filled); done again
// each time the menu opens.
void EnableTablesItems(QMenu* menu);

// The date dialog of the aspects-and-ingress table, preset to the month of
// Month (universal time): the menu passes the current moment, the table's
// New Table command the month it shows.
void MenuTablesAspectsIngressClick(TForm1* mainWindow, const TimeArray& Month);
// The date dialog of the planetary-hours page, preset to the week from now.
void MenuTablesPlanetaryHoursClick(TForm1* mainWindow);
