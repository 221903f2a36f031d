#pragma once
// How a CalDAV request ended: done, or the one reason the caller has to tell apart (a rejected
// sync token means a full listing; a failed precondition means the item changed meanwhile).

#include <string>

#include "HttpResponse.h"

enum class DavFailure {
    none,
    transport,  // no answer: see transport for why
    unauthorized,  // 401: the user name or password was refused
    forbidden,  // 403
    notFound,  // 404 or 410
    preconditionFailed,  // 412: If-Match or If-None-Match did not hold
    tokenRejected,  // the sync token is no longer valid: list the collection in full
    notCalDav,  // no calendar could be found there
    badAnswer,  // an answer that is not what the protocol says
    server,  // any other status
};

struct CDavStatus {
    DavFailure failure = DavFailure::none;
    HttpFailure transport = HttpFailure::none;
    long httpStatus = 0;
    std::string message;  // for the user; never holds the password

    bool Ok() const { return failure == DavFailure::none; }
};

template <typename T>
struct CDavResult : CDavStatus {
    T value{};
};
