/*
 * Renders text into white RGB pictures with Qt and flattens pictures into packed RGB rows for
 * PdfBuilder images. It starts an offscreen GUI application first, because painting text needs
 * one.
 */
#include "tests/support/TextPicture.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>

namespace veldar::test {

namespace {

void ensureApplication()
{
    if (QCoreApplication::instance()) return;
    // These are static because QGuiApplication keeps referring to argc and argv for its whole
    // life, and the static application lives until the program exits.
    static int argc = 1;
    static char name[] = "veldar-tests";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

} // namespace

QImage textPicture(const QString& text, int width, int height)
{
    ensureApplication();
    QImage picture(width, height, QImage::Format_RGB888);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(height / 6);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(picture.rect(), Qt::AlignCenter, text);
    return picture;
}

std::string rgbBytes(const QImage& picture)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    std::string out;
    for (int y = 0; y < rgb.height(); ++y)
        out.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), size_t(rgb.width()) * 3);
    return out;
}

QString tessdataFolder()
{
    return QStringLiteral(VELDAR_TESSDATA);
}

} // namespace veldar::test
