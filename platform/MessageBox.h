#pragma once
// Message boxes: one service for the whole suite. The windowed programs install a Qt one; tests
// install a recorder that keeps every box and answers from a script.
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class Icon { None, Information, Exclamation, Question, Critical };
enum class Buttons { OK, OKCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { OK, Cancel, Yes, No, Retry, Abort, Ignore };

struct Box {
    std::string text;
    Buttons buttons = Buttons::OK;
    Icon icon = Icon::None;
    std::string title;
    int defaultButton = 1;  // 1-based
    // The language of the text ("C", "E"), which its buttons speak too; empty: the program's.
    std::string language;
};

class MessageBoxService {
public:
    virtual ~MessageBoxService() = default;
    virtual Answer show(const Box& box) = 0;
};

// Shows a box through the installed service. An empty title becomes the program's title.
Answer MsgBox(const std::string& text, Buttons buttons = Buttons::OK, Icon icon = Icon::None,
              const std::string& title = {}, int defaultButton = 1, const std::string& language = {});
Answer MsgBox(const Box& box);

// The answer of a box's default button.
Answer defaultAnswer(Buttons buttons, int defaultButton = 1);

// Installs a service and returns the previous one.
std::shared_ptr<MessageBoxService> setMessageBoxService(std::shared_ptr<MessageBoxService> service);
std::shared_ptr<MessageBoxService> messageBoxService();
// The boxes of the calling thread go to that service while it is set, their title as asked (a
// worker thread keeps its boxes for the program's thread to show); null gives them back to the
// installed service.
void setThreadMessageBoxService(std::shared_ptr<MessageBoxService> service);

// Writes every box to standard error and answers with the default button (windowless runs).
class ConsoleMessageBox : public MessageBoxService {
public:
    Answer show(const Box& box) override;
};

// Keeps every box and answers from a script, then with the default button.
class RecordingMessageBox : public MessageBoxService {
public:
    Answer show(const Box& box) override;
    std::vector<Box> boxes;
    std::deque<Answer> script;
};

// Installs a recorder for a scope and puts the previous service back.
class ScopedMessageRecorder {
public:
    ScopedMessageRecorder();
    ~ScopedMessageRecorder();
    ScopedMessageRecorder(const ScopedMessageRecorder&) = delete;
    ScopedMessageRecorder& operator=(const ScopedMessageRecorder&) = delete;
    RecordingMessageBox& operator*() { return *m_recorder; }
    RecordingMessageBox* operator->() { return m_recorder.get(); }
    const std::vector<Box>& boxes() const { return m_recorder->boxes; }

private:
    std::shared_ptr<RecordingMessageBox> m_recorder;
    std::shared_ptr<MessageBoxService> m_previous;
};

}  // namespace platform
