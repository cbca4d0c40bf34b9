// vorlik-icon-gen: writes the program icon into a hicolor icon tree.
//
//   vorlik-icon-gen <folder>
//
// creates <folder>/<n>x<n>/apps/vorlik-sudoku.png for every size a desktop asks for and
// <folder>/scalable/apps/vorlik-sudoku.svg. Runs at build time on the offscreen platform.

#include "data/icons/vorlik_icon.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr int kSizes[] = { 16, 22, 24, 32, 48, 64, 128, 256 };
constexpr const char* kName = "vorlik-sudoku";

// The count must equal data.size(), so a short write counts as a failure just as the -1 of an
// error does.
bool writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
        std::fprintf(stderr, "vorlik-icon-gen: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to exist before the font query and the drawing below. It also takes options meant for Qt
    // out of argv, which is why argc is checked only afterwards.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vorlik-icon-gen <folder>\n");
        return 2;
    }
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        std::fprintf(stderr,
            "vorlik-icon-gen: note: font DejaVu Sans not found, the digits use "
            "a substitute (Debian package fonts-dejavu-core)\n");

    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : kSizes) {
        // arg replaces both places of %1, so size 16 gives "16x16/apps".
        const QString dir = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = QStringLiteral("%1/%2.png").arg(dir, QLatin1String(kName));
        // mkpath also succeeds when the folder is already there, so the tool can run again over an
        // existing tree. The first failure ends the run and leaves the icons written so far.
        if (!QDir().mkpath(dir) || !vorlik::icon::render(size).save(file, "PNG")) {
            std::fprintf(stderr, "vorlik-icon-gen: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    const QString scalable = root.filePath(QStringLiteral("scalable/apps"));
    if (!QDir().mkpath(scalable))
        return 1;
    const QString svgFile = QStringLiteral("%1/%2.svg").arg(scalable, QLatin1String(kName));
    return writeFile(svgFile, vorlik::icon::svg().toUtf8()) ? 0 : 1;
}
