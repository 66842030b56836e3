#pragma once
// Points DataFolder at the factory tree of the source folder while a test
// runs; the tests only read it.

#include "foundation/SourceTree.h"
#include "foundation/StartupState.h"

#include <QString>

class FactoryDataScope {
public:
    FactoryDataScope() : Saved_(DataFolder) { DataFolder = (SourceTreeDataFolder() + QStringLiteral("/")); }
    ~FactoryDataScope() { DataFolder = Saved_; }
    FactoryDataScope(const FactoryDataScope&) = delete;
    FactoryDataScope& operator=(const FactoryDataScope&) = delete;

private:
    QString Saved_;
};
