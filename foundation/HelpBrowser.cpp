/*
 * Shows help pages in a read-only browser and turns user actions into signals. LoadFile sets
 * ShownFile_, and that path decides whether the menu, F2 and a double click do anything and what
 * relative links are resolved against. Link clicks go through FollowLink, which scrolls, opens the
 * address outside, or asks the owner for another help file by signal.
 */
#include "foundation/HelpBrowser.h"

#include "foundation/HelpText.h"
#include "foundation/utils/Scaling.h"
#include "platform/Shell.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// The caption of the export item: the meaning window's item of the same
// name in the interface language, with its key.
QString TranslateItemCaption()
{
    static const int MenuTranslateTextLine = 7;
    // Read from the file at each call, so the caption follows a change of language.
    QString caption = LanguageSectionLine(QStringLiteral("Meaning"), MenuTranslateTextLine);
    if (caption.isEmpty())
        caption = QStringLiteral("Translate / Read Text");
    return caption + QStringLiteral(" \u2014 F2");
}

} // namespace

THelpBrowser::THelpBrowser(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // Keeps QTextBrowser from loading a clicked link itself; anchorClicked still arrives at
    // FollowLink.
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // pointSize is -1 for a font sized in pixels, hence the fallback.
    BasePointSize_ = font().pointSize() > 0 ? font().pointSize() : 10;
    PopupMenu1 = new QMenu(this);
    MenuTranslateText = PopupMenu1->addAction(QString());
    connect(MenuTranslateText, &QAction::triggered, this, &THelpBrowser::TranslateRequested);
    connect(this, &QTextBrowser::anchorClicked, this, &THelpBrowser::FollowLink);
}

THelpBrowser* THelpBrowser::FillWindow(QWidget* window)
{
    auto* browser = new THelpBrowser(window);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(ScaleIndex + 4, 0, 0, 2);
    layout->addWidget(browser);
    return browser;
}

bool THelpBrowser::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const bool sameFile = QFileInfo(path).absoluteFilePath() == QFileInfo(ShownFile_).absoluteFilePath();
    // Read before setHtml, which puts the view back at the top.
    const int scroll = sameFile ? verticalScrollBar()->value() : 0;
    setSearchPaths({QFileInfo(path).absolutePath()});
    setHtml(QString::fromUtf8(file.readAll()));
    ShownFile_ = path;
    verticalScrollBar()->setValue(scroll);
    return true;
}

void THelpBrowser::ShowText(const QString& html)
{
    ShownFile_.clear();
    setHtml(html);
}

void THelpBrowser::SetZoomPercent(int percent)
{
    QFont scaled = font();
    // Counted from the base size, so repeated zooms do not add up: 10 points at 120 percent are
    // 12.
    scaled.setPointSizeF(BasePointSize_ * percent / 100.0);
    setFont(scaled);
}

void THelpBrowser::ExportForTranslation(const QString& path)
{
    {
        // Ends with the inner block, before the browser is started. A file error leaves here too,
        // and then nothing is opened.
        const WaitCursor wait;
        WriteTranslationPage(path, BuildTranslationPage(toPlainText().split(QLatin1Char('\n')), width(), ScaleIndex));
    }
    ShellOpen(path);
}

void THelpBrowser::contextMenuEvent(QContextMenuEvent* event)
{
    if (!hasFile())
        return;
    MenuTranslateText->setText(TranslateItemCaption());
    PopupMenu1->popup(event->globalPos() - QPoint(20, 40));
}

void THelpBrowser::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F2) {
        // F2 is consumed even without a file.
        if (hasFile())
            emit TranslateRequested();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

void THelpBrowser::mouseDoubleClickEvent(QMouseEvent* /*event*/)
{
    if (hasFile())
        emit ReloadRequested();
}

void THelpBrowser::FollowLink(const QUrl& link)
{
    const HelpLinkTarget target = ResolveHelpLink(link, ShownFile_);
    switch (target.kind) {
    case HelpLinkTarget::Kind::HelpFile:
        emit HelpFileRequested(target.target);
        break;
    case HelpLinkTarget::Kind::External:
        ShellOpen(target.target);
        break;
    case HelpLinkTarget::Kind::None:
        // A link such as "#houses" has no path and ends here.
        if (!link.fragment().isEmpty())
            scrollToAnchor(link.fragment());
        break;
    }
}
