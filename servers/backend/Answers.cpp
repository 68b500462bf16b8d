/*
 * Builds answer bodies by joining fields with plain separators and no escaping, so a value that
 * holds its separator would shift what follows it. userAnswer replaces the dollar in the player's
 * texts, while newsTextFits tries a text out by building a body and splitting it again. A missing
 * record still gives a definite answer: an empty body for a player, number 0 for news.
 */
#include "servers/backend/Answers.hpp"

#include <algorithm>

namespace backend {

namespace {

std::string withoutDollar(std::string text) {
    std::replace(text.begin(), text.end(), '$', '_');
    return text;
}

// Keeps empty parts and returns at least one. The separator must not be empty, or the loop would
// never advance.
std::vector<std::string> splitAtEvery(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    for (;;) {
        std::size_t at = text.find(separator);
        parts.emplace_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + separator.size());
    }
}

std::string newsBody(std::int64_t number, std::string_view wireText, std::int64_t version) {
    return std::to_string(number) + "xxx" + std::string(wireText) + "xxx" + std::to_string(version);
}

}  // namespace

std::string userAnswer(const std::optional<User>& user) {
    if (!user) return {};
    const User& u = *user;
    std::string body = "u";
    for (const std::string& field :
         {withoutDollar(u.id), withoutDollar(u.name), std::to_string(u.coins),
          std::to_string(u.coinsToAdd), std::to_string(u.avatar), std::to_string(u.dice),
          u.avatarsOwned, u.diceOwned, std::to_string(u.wins), std::to_string(u.losses),
          std::string("0")}) {
        if (body.size() > 1) body += '$';
        body += field;
    }
    return body;
}

std::string newsWireText(std::string_view text) {
    std::string wire;
    for (char c : text) {
        if (c == '\n')
            wire += "NNN";
        else if (c != '\r')
            wire += c;
    }
    return wire;
}

// Tests the wire form, since dropping a carriage return can bring x's together. "ax" makes
// 1xxxaxxxx1, which splits into 1, a and x1: the middle part has lost its x, so the text is
// refused.
bool newsTextFits(std::string_view text) {
    std::string wire = newsWireText(text);
    std::vector<std::string> parts = splitAtEvery(newsBody(1, wire, 1), "xxx");
    return parts.size() == 3 && parts[1] == wire;
}

std::string newsAnswer(const std::optional<News>& news) {
    if (!news) return "n" + newsBody(0, "", 0);
    return "n" + newsBody(news->number, news->text, news->version);
}

// Seats Arvin 1 and Darya 2 give "fArvin#1#Darya#2"; no seats give just "f".
std::string computerSeatsAnswer(const std::vector<ComputerSeat>& seats) {
    std::string body = "f";
    for (std::size_t i = 0; i < seats.size(); ++i) {
        if (i > 0) body += '#';
        body += seats[i].name + "#" + std::to_string(seats[i].avatar);
    }
    return body;
}

std::string nameCheckAnswer(bool taken) {
    return taken ? "taken" : "ok";
}

}  // namespace backend
