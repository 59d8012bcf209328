/*
 * Swaps Qt's message handler for one that queues messages in a mutex-guarded list, then on release
 * puts the earlier handler back and replays the list in order. A fatal message never reaches that
 * list: it ends the process inside the handler, and what was queued goes unprinted. The list and
 * the saved handler are shared by the whole process, so two PlatformStart objects must not hold
 * messages at once.
 */
#include "platform_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

namespace simqt {

const char* const kNoDisplayMessage =
    "neutral-simulator: нет доступного графического дисплея; запустите симулятор в сеансе "
    "рабочего стола или задайте переменную DISPLAY (X11) или WAYLAND_DISPLAY (Wayland)";

namespace {

struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

std::mutex heldMutex;
std::vector<HeldMessage> held;
QtMessageHandler previous = nullptr;

void WriteAll(const char* text, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<std::size_t>(written);
    }
}

// During the set-up a fatal message can only mean that no platform could be
// opened: Qt would abort right after it.
void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        WriteAll(kNoDisplayMessage, std::strlen(kNoDisplayMessage));
        WriteAll("\n", 1);
        // Leaves without running static destructors or exit handlers, and before Qt can abort.
        std::_Exit(ExitNoDisplay);
    }
    const std::lock_guard lock(heldMutex);
    held.push_back({type, QByteArray(context.category ? context.category : "default"), text});
}

}  // namespace

PlatformStart::PlatformStart() { previous = qInstallMessageHandler(HoldMessage); }

PlatformStart::~PlatformStart() { Succeeded(); }

void PlatformStart::Succeeded() {
    if (!holding_) return;
    holding_ = false;
    // Must come before the replay: qt_message_output calls the installed handler, so HoldMessage
    // would queue the messages again.
    qInstallMessageHandler(previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(heldMutex);
        messages.swap(held);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace simqt
