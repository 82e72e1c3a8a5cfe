// Runs the built miarowid-cli (its path is the MIAROWID_CLI definition) and keeps what it says. In
// a cross-build it runs under the emulator that MIAROWID_EMULATOR names (qemu-user for arm64).
// The child is started with posix_spawn, not QProcess: under qemu-user QProcess cannot fork (qemu
// refuses the clone flags Qt asks for), while posix_spawn's vfork-like clone works everywhere.
// On Windows (under wine too, where the test itself is the emulated program) QProcess starts it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#ifdef _WIN32
#include <QProcess>

namespace clitest {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline Run runCli(const QStringList &args)
{
    QProcess cli;
    cli.start(QStringLiteral(MIAROWID_CLI), args);
    if (!cli.waitForStarted(-1))
        qFatal("miarowid-cli did not start: %s", qPrintable(cli.errorString()));
    cli.closeWriteChannel();
    if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit)
        qFatal("miarowid-cli did not finish normally");
    return { cli.exitCode(), QString::fromUtf8(cli.readAllStandardOutput()),
        QString::fromUtf8(cli.readAllStandardError()) };
}

} // namespace clitest
#else
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace clitest {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline Run runCli(const QStringList &args)
{
    std::vector<QByteArray> argv;
    const QByteArray emulator = qgetenv("MIAROWID_EMULATOR");
    if (!emulator.isEmpty())
        argv.push_back(emulator);
    argv.push_back(QByteArrayLiteral(MIAROWID_CLI));
    for (const QString &a : args)
        argv.push_back(a.toUtf8());
    std::vector<char *> pointers;
    for (QByteArray &a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);

    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        qFatal("no pipe for miarowid-cli");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : { out[0], out[1], err[0], err[1] })
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0)
        qFatal("miarowid-cli did not start: %s", strerror(spawned));

    // Both pipes read as they fill, so that neither side waits for the other.
    QByteArray bytes[2];
    pollfd fds[2] = { { out[0], POLLIN, 0 }, { err[0], POLLIN, 0 } };
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            qFatal("poll failed while reading miarowid-cli");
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
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status))
        qFatal("miarowid-cli did not finish normally");
    return { WEXITSTATUS(status), QString::fromUtf8(bytes[0]), QString::fromUtf8(bytes[1]) };
}

} // namespace clitest
#endif
