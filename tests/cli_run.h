// Runs the built miarowid-cli (its path is the MIAROWID_CLI definition), or another program of the
// build in an environment of the test's own, and keeps what it says. In a cross-build it runs
// under the emulator that MIAROWID_EMULATOR names (qemu-user for arm64).
// The child is started with posix_spawn, not QProcess: under qemu-user QProcess cannot fork (qemu
// refuses the clone flags Qt asks for), while posix_spawn's vfork-like clone works everywhere.
// On Windows (under wine too, where the test itself is the emulated program) QProcess starts it;
// the arguments and the environment reach it as UTF-16, so they must be UTF-8 there.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace clitest {

struct Run
{
    int status = -1;
    QString out;
    QString err;
    QByteArray rawOut; // the bytes as written
    QByteArray rawErr;
};

} // namespace clitest

#ifdef _WIN32
#include <QProcess>
#include <QProcessEnvironment>

namespace clitest {

inline QList<QByteArray> currentEnvironment()
{
    QList<QByteArray> environment;
    for (const QString &e : QProcessEnvironment::systemEnvironment().toStringList())
        environment.append(e.toUtf8());
    return environment;
}

inline Run runProgram(const QByteArray &program, const QList<QByteArray> &args,
    const QList<QByteArray> &environment, const QByteArray &input = {})
{
    QStringList arguments;
    for (const QByteArray &a : args)
        arguments.append(QString::fromUtf8(a));
    QStringList env;
    for (const QByteArray &e : environment)
        env.append(QString::fromUtf8(e));
    QProcess child;
    child.setEnvironment(env);
    // wine fails a start now and then on a loaded machine ("internal error") before the program
    // runs at all: such a start is tried again, twice at most. A program that ran is never rerun.
    for (int attempt = 1;; ++attempt) {
        child.start(QString::fromUtf8(program), arguments);
        if (child.waitForStarted(-1))
            break;
        if (attempt == 3 || child.error() != QProcess::FailedToStart)
            qFatal("%s did not start: %s", program.constData(), qPrintable(child.errorString()));
    }
    child.write(input);
    child.closeWriteChannel();
    child.waitForFinished(-1);
    // A program that ended abnormally counts as an abort, as the shell would report it.
    const int code = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : 134;
    const QByteArray out = child.readAllStandardOutput();
    const QByteArray err = child.readAllStandardError();
    return { code, QString::fromUtf8(out), QString::fromUtf8(err), out, err };
}

} // namespace clitest
#else
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace clitest {

// This process's environment, "NAME=value" each.
inline QList<QByteArray> currentEnvironment()
{
    QList<QByteArray> environment;
    for (char **e = environ; *e; ++e)
        environment.append(QByteArray(*e));
    return environment;
}

// The input written and both output pipes read as they fill, so that neither side waits for
// the other. A program that stops reading early closes its end: what is left is dropped.
inline void exchange(const QByteArray &program, int inFd, int outFd, int errFd,
    const QByteArray &input, QByteArray (&bytes)[2])
{
    qsizetype written = 0;
    pollfd fds[3] = { { outFd, POLLIN, 0 }, { errFd, POLLIN, 0 }, { inFd, POLLOUT, 0 } };
    if (input.isEmpty()) {
        close(inFd);
        fds[2].fd = -1;
    }
    const sighandler_t oldPipe = signal(SIGPIPE, SIG_IGN);
    int open = 2;
    while (open > 0) {
        if (poll(fds, 3, -1) < 0) {
            if (errno == EINTR)
                continue;
            qFatal("poll failed while reading %s", program.constData());
        }
        if (fds[2].fd >= 0 && (fds[2].revents & (POLLOUT | POLLHUP | POLLERR))) {
            const ssize_t n = write(fds[2].fd, input.constData() + written,
                std::min<qsizetype>(input.size() - written, 65536));
            if (n > 0)
                written += n;
            if ((n < 0 && errno != EINTR && errno != EAGAIN) || written == input.size()) {
                close(fds[2].fd);
                fds[2].fd = -1;
            }
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buf[4096];
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                bytes[i].append(buf, n);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    if (fds[2].fd >= 0)
        close(fds[2].fd);
    signal(SIGPIPE, oldPipe);
}

// Runs `program` with `args` (bytes, which need not be UTF-8) in `environment` ("NAME=value"
// each); `input` is what the program reads on its standard input, written as it reads it. A
// program ended by a signal has the status the shell gives it, 128 and the signal's number (an
// abort is 134).
inline Run runProgram(const QByteArray &program, const QList<QByteArray> &args,
    const QList<QByteArray> &environment, const QByteArray &input = {})
{
    std::vector<QByteArray> argv;
    const QByteArray emulator = qgetenv("MIAROWID_EMULATOR");
    if (!emulator.isEmpty())
        argv.push_back(emulator);
    argv.push_back(program);
    for (const QByteArray &a : args)
        argv.push_back(a);
    std::vector<char *> pointers;
    for (QByteArray &a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    QList<QByteArray> envCopy = environment;
    std::vector<char *> envPointers;
    for (QByteArray &e : envCopy)
        envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    int in[2];
    int out[2];
    int err[2];
    if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0)
        qFatal("no pipe for %s", program.constData());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : { in[0], in[1], out[0], out[1], err[0], err[1] })
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    close(out[1]);
    close(err[1]);
    if (spawned != 0)
        qFatal("%s did not start: %s", program.constData(), strerror(spawned));

    QByteArray bytes[2];
    exchange(program, in[1], out[0], err[0], input, bytes);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return { code, QString::fromUtf8(bytes[0]), QString::fromUtf8(bytes[1]), bytes[0], bytes[1] };
}

} // namespace clitest
#endif

namespace clitest {

#ifdef MIAROWID_CLI
// `args` as bytes, which need not be UTF-8; `input` is what the program reads on its standard
// input, written as it reads it.
inline Run runCliBytes(const QList<QByteArray> &args, const QByteArray &input = {})
{
    const Run run = runProgram(QByteArrayLiteral(MIAROWID_CLI), args, currentEnvironment(), input);
    if (run.status >= 128)
        qFatal("miarowid-cli did not finish normally");
    return run;
}

inline Run runCli(const QStringList &args, const QByteArray &input = {})
{
    QList<QByteArray> bytes;
    for (const QString &a : args)
        bytes.append(a.toUtf8());
    return runCliBytes(bytes, input);
}
#endif

} // namespace clitest
