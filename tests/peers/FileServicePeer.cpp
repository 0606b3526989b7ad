/*
 * Plays the cloud synchronisation file service on a loopback HTTP server and answers multipart
 * POSTs by their service path. handle() parses each request with parseMultipart, picks a Step from
 * the path (and, for uploads, from the "action" part), and records the Call in m_calls. It then
 * sends the step's scripted reply if one is set, or else the built-in answer. The built-in answers
 * share m_accounts: upload rewrites an account's records, tracks, points and held keys from the
 * archive's files, and the two downloads zip what the account holds. A download therefore shows
 * only the uploads that came before it.
 */
#include "FileServicePeer.h"

#include "PeerZipBytes.h"

#include "store/helpers/JsonParse.h"

namespace {

const QByteArray jsonType = "text/html;charset=UTF-8";
const QByteArray zipType = "application/zip";

// Every JSON answer goes out with status 200, including those that carry "result" 1.
LoopbackHttpServer::Reply json(const QVariantMap &object)
{
    return LoopbackHttpServer::Reply::answer(200, jsonType, JsonParse::jsonStringFromObject(object).toUtf8());
}

// The lines of a file (each ended by "\r\n"), without empty ones.
QList<QByteArray> linesOf(const QByteArray &file)
{
    QList<QByteArray> lines;
    qsizetype begin = 0;
    // A last line without a closing CR LF is still taken, and a lone "\n" does not split; for
    // example, "a\r\n\r\nb" gives "a" and "b".
    while (begin < file.size()) {
        qsizetype end = file.indexOf("\r\n", begin);
        if (end < 0)
            end = file.size();
        if (end > begin)
            lines << file.mid(begin, end - begin);
        begin = end + 2;
    }
    return lines;
}

// The key that upload lines carry first: "k1,acct,..." gives "k1". A line with no comma is its own
// key, as in the delete files.
QString firstField(const QByteArray &line)
{
    const qsizetype comma = line.indexOf(',');
    return QString::fromUtf8(comma < 0 ? line : line.left(comma));
}

// A record as the download carries it: the upload line without the account field.
QByteArray downloadLine(const QByteArray &line)
{
    const qsizetype first = line.indexOf(',');
    // Drops the second field together with its leading comma: "k1,acct,a,b" gives "k1" + ",a,b" +
    // CR LF, that is "k1,a,b\r\n". Only 19-field lines are stored, so both commas exist.
    const qsizetype second = line.indexOf(',', first + 1);
    return line.left(first) + line.mid(second) + "\r\n";
}

} // namespace

FileServicePeer::FileServicePeer(QObject *parent)
    : QObject(parent)
    , m_server([this](const LoopbackHttpServer::Request &request) { return handle(request); }, this)
{
}

bool FileServicePeer::start(quint16 port)
{
    return m_server.listen(port);
}

QString FileServicePeer::baseUrl() const
{
    return m_server.baseUrl();
}

// An empty optional removes the step's script, and the built-in answer applies again.
void FileServicePeer::script(Step step, std::optional<LoopbackHttpServer::Reply> reply)
{
    if (reply)
        m_scripts.insert(step, *reply);
    else
        m_scripts.remove(step);
}

QList<FileServicePeer::Call> FileServicePeer::calls(Step step) const
{
    QList<Call> matching;
    for (const Call &call : m_calls)
        if (call.step == step)
            matching << call;
    return matching;
}

std::optional<FileServicePeer::Call> FileServicePeer::parseMultipart(const QByteArray &contentType, const QByteArray &body)
{
    const qsizetype at = contentType.indexOf("boundary=");
    if (!contentType.startsWith("multipart/form-data") || at < 0)
        return std::nullopt;
    // The delimiter is "--" followed by the rest of the content type after "boundary="; nothing
    // after the boundary is trimmed off.
    const QByteArray delimiter = "--" + contentType.mid(at + 9);
    Call call;
    call.contentType = contentType;
    call.body = body;
    // The body must open with the delimiter at once; any preamble makes the form unreadable.
    if (!body.startsWith(delimiter))
        return std::nullopt;
    qsizetype position = delimiter.size();
    // Each pass starts just past a delimiter: "--\r\n" there ends the form, "\r\n" starts another
    // part, and anything else fails.
    while (true) {
        if (body.mid(position, 4) == "--\r\n")
            return call; // the closing delimiter
        if (body.mid(position, 2) != "\r\n")
            return std::nullopt;
        const qsizetype headersEnd = body.indexOf("\r\n\r\n", position + 2);
        // A part's content runs up to the CR LF before the next delimiter, so that CR LF is not
        // part of the content.
        const qsizetype next = body.indexOf("\r\n" + delimiter, headersEnd);
        if (headersEnd < 0 || next < 0)
            return std::nullopt;
        const QByteArray headers = body.mid(position + 2, headersEnd - position - 2);
        const QByteArray content = body.mid(headersEnd + 4, next - headersEnd - 4);
        const qsizetype nameAt = headers.indexOf("name=\"");
        if (nameAt < 0)
            return std::nullopt;
        // The name is the first name="..." in the part's headers, and it is used only for text
        // parts.
        const QByteArray name = headers.mid(nameAt + 6, headers.indexOf('"', nameAt + 6) - nameAt - 6);
        const qsizetype fileAt = headers.indexOf("filename=\"");
        // Only one file part is kept: a later file part replaces the earlier one's name, type and
        // bytes. A repeated text name keeps its last value.
        if (fileAt >= 0) {
            call.fileName = headers.mid(fileAt + 10, headers.indexOf('"', fileAt + 10) - fileAt - 10);
            const qsizetype typeAt = headers.indexOf("Content-Type: ");
            // The file's type is the rest of its "Content-Type: " header line, matched
            // case-sensitively; it is empty when that header is absent.
            call.fileContentType = typeAt < 0 ? QByteArray() : headers.mid(typeAt + 14).split('\r').first();
            call.file = content;
        } else {
            call.params.insert(QString::fromUtf8(name), QString::fromUtf8(content));
        }
        // Skips the CR LF and the delimiter, leaving position where the next "--\r\n" or "\r\n"
        // check happens.
        position = next + 2 + delimiter.size();
    }
}

LoopbackHttpServer::Reply FileServicePeer::handle(const LoopbackHttpServer::Request &request)
{
    // The form is parsed before the method is checked. Anything that is not a POST or not a
    // readable form gets 400 and is not recorded.
    std::optional<Call> parsed = parseMultipart(request.headers.value("content-type"), request.body);
    if (request.method != "POST" || !parsed)
        return LoopbackHttpServer::Reply::answer(400, "text/plain", "not a multipart form");
    Call call = *parsed;
    const QString action = call.params.value(QStringLiteral("action"));
    // On the upload path, "action" "2" selects the upload; any other value, or none, selects the
    // require-upload check.
    if (request.path == "/zolt/services/FileService/gpsFileUpLoad")
        call.step = action == QLatin1String("2") ? Step::Upload : Step::RequireUpload;
    else if (request.path == "/zolt/services/FileService/fileDownLoad")
        call.step = Step::RecordDownload;
    else if (request.path == "/zolt/services/FileService/gpsFileDownLoad")
        call.step = Step::TrackDownload;
    else
        return LoopbackHttpServer::Reply::answer(404, "text/plain", "no such service");
    // Calls are recorded before any script is consulted, so scripted steps still show in calls();
    // paths that got 404 do not.
    m_calls << call;
    if (m_scripts.contains(call.step))
        return m_scripts.value(call.step);

    // operator[] creates an empty Account (archiveSize -1) for an unknown account name. The check
    // then answers "exist" 0 and "fileSize" 0 until an upload arrives.
    const Account &account = m_accounts[call.params.value(QStringLiteral("account"))];
    switch (call.step) {
    case Step::RequireUpload:
        return json({{QStringLiteral("result"), 0},
                     {QStringLiteral("exist"), account.archiveSize >= 0 ? 1 : 0},
                     {QStringLiteral("fileSize"), qMax<qint64>(0, account.archiveSize)}});
    case Step::Upload:
        return upload(call);
    case Step::RecordDownload:
        return recordDownload(call);
    case Step::TrackDownload:
        return trackDownload(call);
    }
    // Reached only for a step value outside the four cases.
    return LoopbackHttpServer::Reply::answer(404, "text/plain", "no such step");
}

LoopbackHttpServer::Reply FileServicePeer::upload(const Call &call)
{
    // An upload with no file counts as an empty archive: the phone's held keys are cleared and the
    // stored size becomes 0.
    std::optional<QList<PeerZipBytes::Entry>> entries = call.file.isEmpty() ? QList<PeerZipBytes::Entry>()
                                                                            : PeerZipBytes::entries(call.file);
    // An archive that PeerZipBytes cannot read is refused with "result" 1 before the account is
    // changed.
    if (!entries)
        return json({{QStringLiteral("result"), 1}, {QStringLiteral("desc"), QStringLiteral("unreadable archive")}});
    // Entries are looked up by name. With two entries of the same name the later one wins, and a
    // missing file reads as no lines.
    QMap<QString, QByteArray> files;
    for (const PeerZipBytes::Entry &entry : *entries)
        files.insert(entry.name, entry.bytes);

    Account &account = m_accounts[call.params.value(QStringLiteral("account"))];
    // heldByPhone is replaced, not merged, so it holds only the keys from this archive's
    // "sport_info_local".
    account.heldByPhone.clear();
    for (const QByteArray &key : linesOf(files.value(QStringLiteral("sport_info_local"))))
        account.heldByPhone.insert(QString::fromUtf8(key));
    // Add lines go in before update lines, so an update with the same fields 0 and 14 replaces an
    // add. Lines without exactly 19 fields are dropped.
    for (const char *name : {"sport_info_add", "sport_info_update"}) {
        for (const QByteArray &line : linesOf(files.value(QString::fromLatin1(name)))) {
            const QList<QByteArray> fields = line.split(',');
            if (fields.size() == 19)
                account.records.insert(QString::fromUtf8(fields.at(0) + '/' + fields.at(14)), line);
        }
    }
    // A delete key removes every record whose first field matches, whatever its type, plus that
    // key's track and points. The track and point files below are applied afterwards, so the same
    // archive can add them back.
    for (const QByteArray &line : linesOf(files.value(QStringLiteral("sport_info_delete")))) {
        const QString key = QString::fromUtf8(line);
        for (auto it = account.records.begin(); it != account.records.end();)
            it = firstField(it.value()) == key ? account.records.erase(it) : std::next(it);
        account.trackLines.remove(key);
        account.points.remove(key);
    }
    for (const char *name : {"gps_sport_info_add", "gps_sport_info_update"})
        for (const QByteArray &line : linesOf(files.value(QString::fromLatin1(name))))
            account.trackLines.insert(firstField(line), line);
    for (const QByteArray &line : linesOf(files.value(QStringLiteral("gps_sport_info_delete"))))
        account.trackLines.remove(QString::fromUtf8(line));
    // Lines are grouped by key within each file, and each group replaces the whole point list of
    // its key. For example, an update with one line for k1 leaves k1 with that single point, even
    // if the add file gave it three.
    for (const char *name : {"point_message_info_add", "point_message_info_update"}) {
        QMap<QString, QList<QByteArray>> replaced;
        for (const QByteArray &line : linesOf(files.value(QString::fromLatin1(name))))
            replaced[firstField(line)] << line;
        for (auto it = replaced.cbegin(); it != replaced.cend(); ++it)
            account.points.insert(it.key(), it.value());
    }
    for (const QByteArray &line : linesOf(files.value(QStringLiteral("point_message_info_delete"))))
        account.points.remove(QString::fromUtf8(line));
    // archiveSize is what the next require-upload check answers as "fileSize".
    account.archive = call.file;
    account.archiveSize = call.file.size();
    return json({{QStringLiteral("result"), 0}});
}

LoopbackHttpServer::Reply FileServicePeer::recordDownload(const Call &call) const
{
    // value() copies the account and leaves m_accounts unchanged; an unknown account yields no
    // records.
    const Account account = m_accounts.value(call.params.value(QStringLiteral("account")));
    QByteArray text;
    // Records come in sorted "infoKey/infoType" order, skipping every infoKey the last upload
    // listed as held. With nothing to send, the archive still holds an empty "zolt_info_down".
    for (const QByteArray &line : account.records)
        if (!account.heldByPhone.contains(firstField(line)))
            text += downloadLine(line);
    return LoopbackHttpServer::Reply::answer(200, zipType, PeerZipBytes::archive({{QStringLiteral("zolt_info_down"), text}}));
}

LoopbackHttpServer::Reply FileServicePeer::trackDownload(const Call &call) const
{
    const Account account = m_accounts.value(call.params.value(QStringLiteral("account")));
    const QString id = call.params.value(QStringLiteral("id"));
    // An unknown id gets 200 with an empty body, not an empty archive.
    if (!account.trackLines.contains(id))
        return LoopbackHttpServer::Reply::answer(200, zipType, QByteArray());
    // Points are joined in stored order, each ended by CR LF; a track without points gets an empty
    // "point_info_down".
    QByteArray points;
    for (const QByteArray &line : account.points.value(id))
        points += line + "\r\n";
    return LoopbackHttpServer::Reply::answer(200, zipType,
                                             PeerZipBytes::archive({{QStringLiteral("gps_info_down"), account.trackLines.value(id) + "\r\n"},
                                                                    {QStringLiteral("point_info_down"), points}}));
}
