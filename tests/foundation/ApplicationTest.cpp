/*
 * Checks that an exception thrown inside a Qt event handler is turned into one message to the
 * user, while the event loop and its caller carry on.
 */
#include "foundation/Errors.h"
#include "support/MessageHooks.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <gtest/gtest.h>

namespace {

// An object whose event handler fails the way a bad file line would.
class FailingReceiver : public QObject {
public:
    bool event(QEvent* e) override
    {
        // Index 5 is past the end of the one-item list, so the handler leaves by an exception.
        if (e->type() == QEvent::User)
            CheckedAt(items, 5);
        return QObject::event(e);
    }
    QStringList items = {"only"};
};

} // namespace

TEST(Application, AnErrorEndsOnlyTheEventAndIsShownToTheUser)
{
    RecordedMessages messages;
    FailingReceiver receiver;
    // The event queue takes ownership of a posted event and deletes it.
    QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
    QCoreApplication::processEvents();
    const QStringList shown = messages.texts();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().contains("index")) << shown.first().toStdString();
}
