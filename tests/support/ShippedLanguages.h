#pragma once
// The interface languages the program ships, and the source tree's folder of their texts.

#include "foundation/SourceTree.h"

#include <QString>
#include <QStringList>

inline const QStringList ShippedLanguages = {"English", "Russian", "Ukrainian"};
inline const QString ShippedLanguagesFolder = SourceTreeDataFolder() + QStringLiteral("/Languages/");
