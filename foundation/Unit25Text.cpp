/*
 * Shows one read-only text in its own window, either loaded from an HTML file or handed over as
 * markup. TextViewerFile is the state the methods share: a path while a file is shown, empty
 * otherwise. It decides the background colour and whether reload and export do anything. Requests
 * raised by the browser widget come back here through the connections made in the constructor.
 */
#include "foundation/Unit25Text.h"

#include "foundation/HelpBrowser.h"
#include "foundation/HelpText.h"
#include "foundation/Language.h"
#include "foundation/StartupState.h"
#include "foundation/Unit6Help.h"
#include "foundation/utils/Scaling.h"

#include <QCloseEvent>

TForm25* Form25 = nullptr;

QString UserGuidePath()
{
    return HelpTopicPath(QStringLiteral("UserGuide"));
}

TForm25::TForm25(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("Form25"));
    RichEdit1 = THelpBrowser::FillWindow(this);
    resize(720, 800);
    connect(RichEdit1, &THelpBrowser::ReloadRequested, this, &TForm25::RichEdit1DblClick);
    connect(RichEdit1, &THelpBrowser::TranslateRequested, this, &TForm25::MenuTranslateTextClick);
    connect(RichEdit1, &THelpBrowser::HelpFileRequested, this,
            [this](const QString& path) { OpenTextFile(path, windowTitle()); });
}

bool TForm25::OpenTextFile(const QString& path, const QString& caption)
{
    if (!RichEdit1->LoadFile(path))
        return false;
    // Set only after a successful load, so a failed one keeps the earlier path, and before
    // ApplyPaletteColour, which picks the colour by it.
    TextViewerFile = path;
    ApplyPaletteColour();
    RichEdit1->SetZoomPercent(HelpZoomPercent(ScaleIndex, DpiFactor));
    setWindowTitle(caption);
    return true;
}

void TForm25::ShowText(const QString& html, const QString& caption)
{
    TextViewerFile.clear();
    ApplyPaletteColour();
    RichEdit1->ShowText(html);
    setWindowTitle(caption);
}

void TForm25::SetPaletteColours(const QColor& textWindow, const QColor& table)
{
    TextWindowColour_ = textWindow;
    TableColour_ = table;
    ApplyPaletteColour();
}

void TForm25::ApplyPaletteColour()
{
    SetTextWindowColour(this, TextViewerFile.isEmpty() ? TableColour_ : TextWindowColour_);
}

void TForm25::RichEdit1DblClick()
{
    if (TextViewerFile.isEmpty())
        return;
    const WaitCursor wait;
    RichEdit1->LoadFile(TextViewerFile);
    RichEdit1->SetZoomPercent(HelpZoomPercent(ScaleIndex, DpiFactor));
}

QString TForm25::TranslationPagePath() const
{
    return DataFolder + QStringLiteral("HTML/") + LanguageName + QStringLiteral("-UserGuide.htm");
}

void TForm25::MenuTranslateTextClick()
{
    if (TextViewerFile.isEmpty())
        return;
    RichEdit1->ExportForTranslation(TranslationPagePath());
}

void TForm25::closeEvent(QCloseEvent* event)
{
    // With the path gone, a later palette change uses the table colour, and a reload request does
    // nothing until a file is opened again.
    TextViewerFile.clear();
    RichEdit1->ForgetFile();
    event->accept();
}
