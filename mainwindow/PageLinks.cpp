/*
 * Holds the one shared set of links, each empty until filled.
 */
#include "mainwindow/PageLinks.h"

ChartPageLinks PageLinks;
