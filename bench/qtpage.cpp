// The floor under Miarowid's start-up: a bare Qt Widgets window of the main window's size showing
// one page of 28 labelled line edits (the length page's count, in its 4 x 7 grid) and nothing
// else: no menu, no tabs, no dialogs, the default font. The start-up benchmark times it against
// the bare window, beside Miarowid.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(569, 369);
    window.setWindowTitle(QStringLiteral("qtpage"));
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x = 27 + 128 * column;
            const int y = 90 + 40 * row;
            auto *label
                = new QLabel(QStringLiteral("jednostka %1 [j] :").arg(row * 4 + column), &window);
            label->move(x, y);
            label->adjustSize();
            auto *field = new QLineEdit(&window);
            field->setGeometry(x, y + 16, 121, 21);
        }
    }
    window.show();
    return app.exec();
}
