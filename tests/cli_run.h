// Runs the built miarowid-cli (its path is the MIAROWID_CLI definition), or another program of the
// build in an environment of the test's own, and keeps what it says. In a cross-build it runs
// under the emulator that MIAROWID_EMULATOR names (qemu-user for arm64).
// The child is started with posix_spawn, not QProcess: under qemu-user QProcess cannot fork (qemu
// refuses the clone flags Qt asks for), while posix_spawn's vfork-like clone works everywhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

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

// This process's environment, "NAME=value" each.
inline QList<QByteArray> currentEnvironment()
{
    QList<QByteArray> environment;
    for (char **e = environ; *e; ++e)
        environment.append(QByteArray(*e));
    return environment;
}

// Runs `program` with `args` in `environment` ("NAME=value" each).
inline Run runProgram(
    const QByteArray &program, const QStringList &args, const QList<QByteArray> &environment)
{
    std::vector<QByteArray> argv;
    const QByteArray emulator = qgetenv("MIAROWID_EMULATOR");
    if (!emulator.isEmpty())
        argv.push_back(emulator);
    argv.push_back(program);
    for (const QString &a : args)
        argv.push_back(a.toUtf8());
    std::vector<char *> pointers;
    for (QByteArray &a : argv)
        pointers.push_back(a.data());
    pointers.push_back(nullptr);
    QList<QByteArray> envCopy = environment;
    std::vector<char *> envPointers;
    for (QByteArray &e : envCopy)
        envPointers.push_back(e.data());
    envPointers.push_back(nullptr);

    int out[2];
    int err[2];
    if (pipe(out) != 0 || pipe(err) != 0)
        qFatal("no pipe for %s", program.constData());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    for (int fd : { out[0], out[1], err[0], err[1] })
        posix_spawn_file_actions_addclose(&actions, fd);
    pid_t pid = 0;
    const int spawned
        = posix_spawn(&pid, pointers[0], &actions, nullptr, pointers.data(), envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    close(err[1]);
    if (spawned != 0)
        qFatal("%s did not start: %s", program.constData(), strerror(spawned));

    // Both pipes read as they fill, so that neither side waits for the other.
    QByteArray bytes[2];
    pollfd fds[2] = { { out[0], POLLIN, 0 }, { err[0], POLLIN, 0 } };
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            qFatal("poll failed while reading %s", program.constData());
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
    // A signal's number is kept as the shell gives it, beyond 128: an abort is 134.
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return { code, QString::fromUtf8(bytes[0]), QString::fromUtf8(bytes[1]) };
}

#ifdef MIAROWID_CLI
inline Run runCli(const QStringList &args)
{
    const Run run = runProgram(QByteArrayLiteral(MIAROWID_CLI), args, currentEnvironment());
    if (run.status >= 128)
        qFatal("miarowid-cli did not finish normally");
    return run;
}
#endif

} // namespace clitest
