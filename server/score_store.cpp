/*
 * Chooses the store by the url's prefix: "sqlite:" is cut off, leaving the file name, while a
 * PostgreSQL url is passed on whole.
 */
#include "server/score_store.h"

namespace tarblaze::scores {

std::unique_ptr<ScoreStore> openScoreStore(const std::string& url) {
    if (url.starts_with("sqlite:")) {
        return openSqliteStore(url.substr(7));
    }
    if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        return openPostgresStore(url);
    }
    throw StoreError("a database is sqlite:FILE or postgresql://...; not " + url);
}

}  // namespace tarblaze::scores
