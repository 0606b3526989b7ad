#pragma once

#include <QtGlobal>

// The data server's message codes (the "mcd" of a request's head).
enum QZVMessageCode : quint64 {
    QZVMessageCodeUserInfoUpload = 101001,   // profile upload
    QZVMessageCodeUserInfoDownload = 102001, // profile download by account id
    QZVMessageCodeRanking = 103001,          // day, 7-day and month step ranking
    QZVMessageCodeFirmwareState = 200101,    // latest band firmware for a version and device
    QZVMessageCodeTodayRanking = 301013,     // today's step ranking
};
