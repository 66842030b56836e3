/*
 * Builds a dialog with a title, version line, licence text, picture and close button in one
 * column, the last row holding the picture, the mail link and the button. The constructor names
 * the window and hands over to FormCreate, which makes the widgets once, so a dialog already built
 * keeps the texts and scale it was made with. Clicked links go to ShellOpen. The web and mail
 * labels are made only for a non-empty address, and their pointers stay null otherwise.
 */
#include "mainwindow/Unit4About.h"

#include "foundation/Folders.h"
#include "foundation/Language.h"
#include "foundation/utils/Scaling.h"
#include "foundation/utils/Strings.h"
#include "platform/Shell.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QBitmap>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

// The constructor does not set this pointer, so it has to be checked for null before use.
TForm4* Form4 = nullptr;

namespace {

QLabel* LinkLabel(const QString& text, const QString& target, QWidget* parent)
{
    // Both parts are escaped, so a quote or an ampersand cannot break the tag. The two-argument
    // arg fills both places in one pass: a %2 inside the address stays as it is.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(target.toHtmlEscaped(), text.toHtmlEscaped()),
                             parent);
    label->setTextFormat(Qt::RichText);
    // The label is not set to open external links itself, so a click or the Enter key arrives as
    // linkActivated.
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // Through the platform layer, which tests replace: never a real browser.
    QObject::connect(label, &QLabel::linkActivated, label, [](const QString& link) { ShellOpen(link); });
    return label;
}

} // namespace

TForm4::TForm4(const AboutLinks& links, const QString& caption, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(caption);
    FormCreate(links);
}

void TForm4::FormCreate(const AboutLinks& links)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(238, 238, 238));
    setPalette(colours);
    setAutoFillBackground(true);

    Label1 = new QLabel(ProgramTitle, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont titleFont(QStringLiteral("DejaVu Serif"));
    // The size falls as DpiFactor grows: with ScaleIndex 0 it is 20 points at a factor of 1 and 10
    // at a factor of 2.
    titleFont.setPointSize(RoundToInt((ScaleIndex + 20) / DpiFactor));
    Label1->setFont(titleFont);
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = new QLabel(AboutVersionText.arg(QStringLiteral(ZORVANE_VERSION)), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setText(AboutLicenceText.toHtmlEscaped() + QStringLiteral("<br><a href=\"%1\">%2</a>")
                                                         .arg(LicenceAddress, AboutLicenceLink.toHtmlEscaped()));
    Label3->setTextFormat(Qt::RichText);
    Label3->setAlignment(Qt::AlignCenter);
    connect(Label3, &QLabel::linkActivated, this, [](const QString& link) { ShellOpen(link); });

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    // Pure red is the picture's transparent colour, as in the glyph images.
    QPixmap earth(QStringLiteral("Images/Earth-50.bmp"));
    // A picture that cannot be loaded leaves a null pixmap: the mask is skipped, the label stays
    // empty and the dialog still opens.
    if (!earth.isNull())
        earth.setMask(earth.createMaskFromColor(QColor(255, 0, 0)));
    picture->setPixmap(earth);

    auto* column = new QVBoxLayout(this);
    column->addWidget(Label1);
    column->addWidget(Label2);
    column->addSpacing(8);
    column->addWidget(Label3);
    if (!links.Web.isEmpty()) {
        Label10 = LinkLabel(AboutWebLink, links.Web, this);
        Label10->setObjectName(QStringLiteral("Label10"));
        Label10->setAlignment(Qt::AlignCenter);
        column->addWidget(Label10);
    }
    // Made without a parent; addLayout below gives it to the column, which owns it from then on.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(picture);
    bottom->addStretch();
    if (!links.Mail.isEmpty()) {
        Image2 = LinkLabel(AboutMailHint, MailLink(links.Mail), this);
        Image2->setObjectName(QStringLiteral("Image2"));
        Image2->setToolTip(AboutMailHint);
        bottom->addWidget(Image2);
    }
    Button2 = new QPushButton(CloseCaption, this);
    Button2->setObjectName(QStringLiteral("Button2"));
    connect(Button2, &QPushButton::clicked, this, &QDialog::accept);
    bottom->addWidget(Button2);
    column->addLayout(bottom);
    // At a ScaleFactor of 1.5 this is 570 pixels.
    setMinimumWidth(RoundToInt(380 * ScaleFactor));
}
