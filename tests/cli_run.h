// Runs the built miarowid-cli (its path is the MIAROWID_CLI definition) and keeps what it says. In
// a cross-build it runs under the emulator that MIAROWID_EMULATOR names (qemu-user for arm64).
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace clitest {

struct Run
{
    int status = -1;
    QString out;
    QString err;
};

inline Run runCli(const QStringList &args)
{
    QProcess process;
    const QString emulator = qEnvironmentVariable("MIAROWID_EMULATOR");
    if (emulator.isEmpty())
        process.start(QStringLiteral(MIAROWID_CLI), args);
    else
        process.start(emulator, QStringList { QStringLiteral(MIAROWID_CLI) } + args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        qFatal("miarowid-cli did not finish normally");
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace clitest
