/*
 * Sends each message box to a service and hands back its answer. MsgBox first tries the calling
 * thread's own service, which gets the box untouched; otherwise it fills an empty title, rewrites
 * the text through shownNamesIn and calls the installed service, a console one until another is
 * set. The installed pointer is shared by all threads under g_mutex, while the thread's pointer
 * needs no lock.
 */
#include "platform/MessageBox.h"

#include <iostream>
#include <mutex>

#include "platform/App.h"
#include "platform/WorkFolder.h"

namespace platform {

namespace {
std::mutex g_mutex;
std::shared_ptr<MessageBoxService>& current() {
    static std::shared_ptr<MessageBoxService> service = std::make_shared<ConsoleMessageBox>();
    return service;
}
thread_local std::shared_ptr<MessageBoxService> t_threadService;
}  // namespace

Answer defaultAnswer(Buttons buttons, int defaultButton) {
    static const std::vector<std::vector<Answer>> answers = {
        {Answer::OK},
        {Answer::OK, Answer::Cancel},
        {Answer::Yes, Answer::No},
        {Answer::Yes, Answer::No, Answer::Cancel},
        {Answer::Retry, Answer::Cancel},
        {Answer::Abort, Answer::Retry, Answer::Ignore},
    };
    // The enum value is the row number, so the rows must keep the order of Buttons.
    const auto& set = answers[static_cast<size_t>(buttons)];
    // Out of range falls back to the first button: for YesNo, 2 gives No, but 0 or 3 gives Yes.
    size_t i = defaultButton >= 1 && static_cast<size_t>(defaultButton) <= set.size()
                   ? static_cast<size_t>(defaultButton - 1)
                   : 0;
    return set[i];
}

Answer MsgBox(const Box& box) {
    if (t_threadService) return t_threadService->show(box);
    Box b = box;
    if (b.title.empty()) b.title = App::instance().title();
    // A folder held open is named as the user knows it, never by the descriptor that reaches it.
    b.text = shownNamesIn(b.text);
    // Copied under the lock but shown after it is released: show() may take long or call back into
    // these functions, which would lock g_mutex again. The copy also keeps the service alive if
    // another thread replaces it meanwhile.
    std::shared_ptr<MessageBoxService> service;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        service = current();
    }
    return service->show(b);
}

Answer MsgBox(const std::string& text, Buttons buttons, Icon icon, const std::string& title, int defaultButton,
              const std::string& language) {
    return MsgBox(Box{text, buttons, icon, title, defaultButton, language});
}

// MsgBox calls the installed service without testing it, so it must not be null.
std::shared_ptr<MessageBoxService> setMessageBoxService(std::shared_ptr<MessageBoxService> service) {
    std::lock_guard<std::mutex> lock(g_mutex);
    auto previous = current();
    current() = std::move(service);
    return previous;
}

void setThreadMessageBoxService(std::shared_ptr<MessageBoxService> service) { t_threadService = std::move(service); }

std::shared_ptr<MessageBoxService> messageBoxService() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return current();
}

Answer ConsoleMessageBox::show(const Box& box) {
    std::cerr << "[" << box.title << "] " << box.text << "\n";
    // RetryCancel with button 1 yields Retry and ends as Cancel; AbortRetryIgnore with button 2
    // ends as Abort.
    Answer a = defaultAnswer(box.buttons, box.defaultButton);
    // Without a user nothing changes between two tries: a retry would repeat the failure for
    // ever, so the box is answered by giving up.
    if (a == Answer::Retry) a = box.buttons == Buttons::AbortRetryIgnore ? Answer::Abort : Answer::Cancel;
    return a;
}

Answer RecordingMessageBox::show(const Box& box) {
    boxes.push_back(box);
    // Each box uses up one scripted answer, which is not checked against the box's buttons.
    if (!script.empty()) {
        Answer a = script.front();
        script.pop_front();
        return a;
    }
    return defaultAnswer(box.buttons, box.defaultButton);
}

ScopedMessageRecorder::ScopedMessageRecorder()
    : m_recorder(std::make_shared<RecordingMessageBox>()), m_previous(setMessageBoxService(m_recorder)) {}

// Nested recorders must end in reverse order, or an older service is put back too early.
ScopedMessageRecorder::~ScopedMessageRecorder() { setMessageBoxService(m_previous); }

}  // namespace platform
