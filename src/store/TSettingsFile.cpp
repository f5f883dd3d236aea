/*
 * Reads the keys of one section from a settings file. section() fetches the bytes within a size
 * bound and hands them to sectionOfText(), which has decode() settle the encoding and then walks
 * the lines, remembering whether it is inside the wanted section. A file that cannot be used gives
 * the same empty result as a missing section, so callers cannot tell them apart; only the log
 * does.
 */
#include "TSettingsFile.h"

#include "TRegularFile.h"
#include "TStoreLog.h"

#include <QDir>
#include <QStringDecoder>
#include <QSysInfo>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace TSettingsFile {

namespace {

// GB18030 through the C library: Qt's own converters know only the Unicode
// encodings and Latin-1. A byte sequence GB18030 does not define reads as
// U+FFFD, as Qt's decoders read one.
QString fromGb18030(const QByteArray& bytes)
{
    // Naming the byte order makes iconv write the units as QString holds them on this machine,
    // with no byte-order mark in front.
    const char* const utf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
    const iconv_t converter = iconv_open(utf16, "GB18030");
    if (converter == iconv_t(-1))
        return QString::fromLatin1(bytes);
    QString text(bytes.size(), Qt::Uninitialized); // never more UTF-16 units than bytes
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char* out = reinterpret_cast<char*>(text.data());
    size_t outLeft = size_t(text.size()) * sizeof(char16_t);
    // On an error iconv leaves in at the offending byte and out behind what it has converted, so
    // the loop can go on from there. The bytes 41 FF 42 become A, U+FFFD, B.
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != size_t(-1))
            break;
        // Without room for one more unit the copy below would write past the end of the text.
        if (errno == E2BIG || outLeft < sizeof(char16_t))
            break;
        // An undefined or cut-off sequence: one replacement character for its first byte.
        const char16_t replacement = QChar::ReplacementCharacter;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    text.resize((out - reinterpret_cast<char*>(text.data())) / qsizetype(sizeof(char16_t)));
    return text;
}

QString decodeAs(QStringConverter::Encoding encoding, QByteArrayView bytes)
{
    // Stateless makes a sequence cut off at the end an error at once, instead of holding it back
    // for a further call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString decode(const QByteArray& bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return decodeAs(QStringConverter::Utf8, QByteArrayView(bytes).sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return decodeAs(QStringConverter::Utf16LE, QByteArrayView(bytes).sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return decodeAs(QStringConverter::Utf16BE, QByteArrayView(bytes).sliced(2));
    // The error flag decides the encoding. The GBK bytes D6 D0 fail as UTF-8, because D0 cannot
    // follow D6 there, and go to GB18030; plain ASCII passes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromGb18030(bytes) : text;
}

QHash<QString, QString> section(const QString& fileName, const QString& name)
{
    const TRegularFileRead file = ReadRegularFile(fileName, MaxFileSize);
    switch (file.status) {
    case TRegularFileRead::TStatus::Read:
        return sectionOfText(file.bytes, name);
    // Having no settings file is an ordinary case, so it is not logged.
    case TRegularFileRead::TStatus::Missing:
        break;
    case TRegularFileRead::TStatus::NotRegular:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName)
                                     << "is not a regular file; its settings are not used";
        break;
    case TRegularFileRead::TStatus::TooLarge:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName) << "is larger than"
                                     << MaxFileSize << "bytes; its settings are not used";
        break;
    case TRegularFileRead::TStatus::Unreadable:
        qCWarning(lcStore).noquote() << "the settings file" << QDir::toNativeSeparators(fileName)
                                     << "cannot be read; its settings are not used";
        break;
    }
    return {};
}

QHash<QString, QString> sectionOfText(const QByteArray& bytes, const QString& name)
{
    QHash<QString, QString> values;
    const QString wanted = name.toLower();
    bool inSection = false;
    for (const QString& rawLine : decode(bytes).split(u'\n')) {
        const QString line = rawLine.trimmed(); // also drops the CR of CRLF
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.indexOf(u']');
            // For "[Store]" close is 6 and the five characters between are compared. A header
            // without ']' still ends the current section. When a section appears twice, the keys
            // of both are gathered.
            inSection = close > 0 && line.mid(1, close - 1).trimmed().toLower() == wanted;
            continue;
        }
        if (!inSection)
            continue;
        // Only the first '=' separates, so a value may hold more of them. Lines without one, or
        // with nothing before it, are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toLower();
        QString value = line.mid(eq + 1).trimmed();
        // The size check keeps a lone quote, which both starts and ends the value, as it is.
        // Spaces inside the quotes survive, since trimming came first.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        if (!values.contains(key))
            values.insert(key, value);
    }
    return values;
}

} // namespace TSettingsFile
