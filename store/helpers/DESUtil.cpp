#include "DESUtil.h"

// Single DES is only offered by OpenSSL 3's low-level interface (or its legacy provider,
// whose loading would switch off the implicit default provider for the whole process).
// The low-level calls are marked deprecated; this file knowingly uses them.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int blockSize = 8;

// Only the first 8 key bytes count; a shorter key is zero-filled. Nothing is copied past
// the 8-byte block, whatever the key's length.
DES_key_schedule keySchedule(const QByteArray &keyBytes)
{
    DES_cblock key;
    std::memset(key, 0, sizeof key);
    std::memcpy(key, keyBytes.constData(), std::min<size_t>(size_t(keyBytes.size()), sizeof key));
    DES_key_schedule schedule;
    DES_set_key_unchecked(&key, &schedule);
    return schedule;
}

QByteArray runBlocks(const QByteArray &input, const QByteArray &keyBytes, int direction)
{
    DES_key_schedule schedule = keySchedule(keyBytes);
    QByteArray output(input.size(), Qt::Uninitialized);
    for (qsizetype offset = 0; offset < input.size(); offset += blockSize) {
        DES_cblock in;
        DES_cblock out;
        std::memcpy(in, input.constData() + offset, blockSize);
        DES_ecb_encrypt(&in, &out, &schedule, direction);
        std::memcpy(output.data() + offset, out, blockSize);
    }
    return output;
}

} // namespace

namespace DESUtil {

QByteArray DESEncryptWithKey(const QByteArray &data, const QString &key)
{
    return DESEncryptWithKey(data, key.toUtf8());
}

std::optional<QByteArray> DESDecryptWithKey(const QByteArray &data, const QString &key)
{
    return DESDecryptWithKey(data, key.toUtf8());
}

QByteArray DESEncryptWithKey(const QByteArray &data, const QByteArray &keyBytes)
{
    const int padding = blockSize - int(data.size() % blockSize);
    QByteArray padded = data;
    padded.append(padding, char(padding));
    return runBlocks(padded, keyBytes, DES_ENCRYPT);
}

std::optional<QByteArray> DESDecryptWithKey(const QByteArray &data, const QByteArray &keyBytes)
{
    if (data.size() % blockSize != 0)
        return std::nullopt;
    return runBlocks(data, keyBytes, DES_DECRYPT);
}

} // namespace DESUtil
