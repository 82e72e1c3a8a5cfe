// Another X client's clipboard or selection read as text, in the event loop, on an X connection of
// the program's own: what Qt's clipboard does on the main thread, waiting, done here by answers.
#pragma once

#include <QClipboard>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace miarowid::ui {

class SelectionReader : public QObject
{
public:
    enum class Outcome {
        Text, // the owner sent text (possibly empty)
        NoText, // no owner, or none that offers text (the formats Qt takes text from)
        Silent, // the owner left a question unanswered for five seconds, or stopped midway
    };
    struct Result
    {
        Outcome outcome = Outcome::NoText;
        QString text;
    };
    using Done = std::function<void(const Result &)>;

    // Null where no X server answers at DISPLAY.
    static SelectionReader *open(QObject *parent);
    ~SelectionReader() override;

    // Reads the text of the clipboard or of the selection: the formats the owner offers, then
    // the first of UTF8_STRING, STRING, TEXT, text/plain;charset=utf-8 and text/plain it has
    // (Qt's order), whole or in increments. Keeps the first `keepBytes` bytes of it. `done` runs
    // once, from the event loop, unless the read is cancelled first.
    quint64 read(QClipboard::Mode mode, qsizetype keepBytes, Done done);
    // Asks only for the formats: Text where one of them is text.
    quint64 askForText(QClipboard::Mode mode, Done done);
    void cancel(quint64 id);

private:
    struct Connection;
    explicit SelectionReader(std::unique_ptr<Connection> connection, QObject *parent);
    quint64 start(QClipboard::Mode mode, bool formatsOnly, qsizetype keepBytes, Done done);

    std::unique_ptr<Connection> m_x;
};

} // namespace miarowid::ui
