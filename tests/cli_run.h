// Runs the built miarowid-cli (its path is the MIAROWID_CLI definition) and keeps what it says.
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
    process.start(QStringLiteral(MIAROWID_CLI), args);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        qFatal("miarowid-cli did not finish normally");
    return { process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
        QString::fromUtf8(process.readAllStandardError()) };
}

} // namespace clitest
