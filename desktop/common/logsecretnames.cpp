#include "logredaction.h"
#include "logsecretnames.h"

#include <algorithm>
#include <array>
#include <vector>

QString LogRedaction::Names::normalized(QStringView name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (c != u'_' && c != u'-' && c != u'.')
            out.append(c.toLower());
    }
    return out;
}

namespace {

// A name longer than this is read as no field's name.
constexpr qsizetype kLongestName = 64;
// A secret's word at least this long is one glued before another word too ("passwortneu").
constexpr qsizetype kShortestLeadingWord = 5;

using Words = std::vector<QStringView>;
using LogRedaction::Names::Concept;
using LogRedaction::Names::HeadWords;
using LogRedaction::Names::Language;

// A head's word ("key", "code", "chave"): a secret's only beside a word that makes it one. Where
// the language puts what qualifies a noun after it (Spanish, Portuguese), the word after it counts
// too. The qualifiers are those of its head, by its index in Table::headQualifiers.
struct Keyword
{
    QStringView word;
    bool headFirst = false;
    int head = 0;
};

struct Other
{
    QStringView word;
    Words before;
};

constexpr int kHeads = 4;

int headIndex(unsigned head)
{
    return head == LogRedaction::Names::KeyHead ? 0 : head == LogRedaction::Names::CodeHead ? 1 : head == LogRedaction::Names::QuestionHead ? 2 : 3;
}

// The rule fails safe: a name that holds a secret's word is a secret's, whatever else it holds,
// unless it names a property of the secret. So a word missing from the table lets a secret
// through (the translations' test holds the table to every language the program ships), while one
// missing from the lists of properties only masks a value that was none. The words of secrets are
// read from the table of concepts; the rest says what names something else.
struct Table
{
    // A secret's word: glued after another word or before one ("dbpassword", "passwortNeu"),
    // inflected ("tokens", "Passwörtern").
    Words secrets;
    // A secret's word in a script written without breaks: wherever it stands ("密碼錯誤").
    Words held;
    // A short word, or one that ends other words ("bypass", "spin", "enclave", "resenha"): a
    // secret's only as a word of its own or its plural ("db_pass", "userPIN", "senhaAtual").
    Words own;
    std::vector<Keyword> keywords;
    // What makes a head's word a secret's, by head; and all of them.
    std::array<Words, kHeads> headQualifiers;
    Words qualifiers;
    // A property of a secret, not one: its length, count, policy, type, hint, strength, whether it
    // is required, the way it is made or checked. After the secret's word ("passwordLength",
    // "密码长度", "パスワードの長さ") or, where a language names the property first, before it
    // ("longitudContraseña", "dica_senha", "isPin").
    Words properties;
    // Those of the languages that name the property first.
    Words headFirstProperties;
    Words wideProperties;
    Words predicates;
    // An ending that makes of a secret's word another word about secrets (an office, a process, a
    // discipline: "secretary", "secretario", "tokenizer", "passwordless", 密码学, 암호화): in the
    // closed set of a language's derivations, not in a list of the words made with them.
    Words derivations;
    Words wideDerivations;
    // A particle that joins a word to the property after it (パスワードの長さ).
    Words particles;
    // Articles and prepositions of the program's languages.
    Words connectors;
    // The secret's words of the languages that put what qualifies a noun after it, but for those
    // they share with English ("token", "pin").
    Words headFirst;
    // A secret's word after one of these names something else: a map's pin, an e-mail's signature,
    // a keyword ("palabra clave", "palavra-chave").
    std::vector<Other> other;
    Words inflections;
    Words ownInflections;
};

void addOnce(Words &words, QStringView word)
{
    if (std::find(words.cbegin(), words.cend(), word) == words.cend())
        words.push_back(word);
}

bool headFirstLanguage(std::size_t column)
{
    return LogRedaction::Names::putsQualifiersAfter(Language(column));
}

Table tableOfConcepts()
{
    Table t;
    Words english;
    for (const Concept &concept : LogRedaction::Names::concepts()) {
        for (const QStringView entry : concept.cells[std::size_t(Language::English)])
            english.push_back(entry.sliced(entry.front() == u'=' || entry.front() == u'+' ? 1 : 0));
    }
    for (const HeadWords &head : LogRedaction::Names::heads()) {
        for (const QStringView word : head.cells[std::size_t(Language::English)])
            english.push_back(word);
    }
    const auto inEnglish = [&](QStringView word) { return std::find(english.cbegin(), english.cend(), word) != english.cend(); };
    for (const Concept &concept : LogRedaction::Names::concepts()) {
        for (std::size_t column = 0; column < LogRedaction::Names::kLanguages; ++column) {
            for (const QStringView entry : concept.cells[column]) {
                if (entry.front() == u'+') {
                    const QStringView qualifier = entry.sliced(1);
                    addOnce(t.qualifiers, qualifier);
                    for (int head = 0; head < kHeads; ++head) {
                        if (concept.heads & (1u << head))
                            addOnce(t.headQualifiers[std::size_t(head)], qualifier);
                    }
                    continue;
                }
                const bool own = entry.front() == u'=';
                const QStringView word = entry.sliced(own ? 1 : 0);
                if (own)
                    addOnce(t.own, word);
                else if (LogRedaction::Names::isWideLetter(word.front().unicode()))
                    addOnce(t.held, word);
                else
                    addOnce(t.secrets, word);
                if (headFirstLanguage(column) && !inEnglish(word))
                    addOnce(t.headFirst, word);
            }
        }
    }
    for (const HeadWords &head : LogRedaction::Names::heads()) {
        for (std::size_t column = 0; column < LogRedaction::Names::kLanguages; ++column) {
            for (const QStringView word : head.cells[column]) {
                const bool headFirst = headFirstLanguage(column) && !inEnglish(word);
                const auto known = std::find_if(t.keywords.begin(), t.keywords.end(), [&](const Keyword &k) { return k.word == word; });
                if (known != t.keywords.end()) {
                    known->headFirst |= headFirst;
                    continue;
                }
                t.keywords.push_back({word, headFirst, headIndex(head.head)});
                if (headFirst)
                    addOnce(t.headFirst, word);
            }
        }
    }
    return t;
}

const Table &table()
{
    static const Table t = [] {
        Table t = tableOfConcepts();
        // English and German.
        t.properties = {u"length", u"len", u"count", u"policy", u"policies", u"type", u"hint", u"strength", u"required", u"method",
         u"mode", u"scheme", u"consent", u"banner", u"länge", u"anzahl", u"richtlinie", u"typ", u"hinweis", u"stärke", u"erforderlich",
         u"methode"};
        // Spanish and Portuguese.
        t.headFirstProperties = {u"longitud", u"cantidad", u"política", u"politica", u"tipo", u"pista", u"fuerza", u"requerida", u"requerido",
         u"obligatoria", u"obligatorio", u"método", u"metodo", u"modo", u"comprimento", u"tamanho", u"quantidade",
         u"contagem", u"dica", u"força", u"forca", u"obrigatória", u"obrigatoria", u"obrigatório", u"obrigatorio",
         u"necessária", u"necessaria"};
        // Chinese, Japanese and Korean.
        t.wideProperties = {u"长度", u"長度", u"長さ", u"길이", u"位数", u"位數", u"桁数", u"字数", u"文字数", u"자리수", u"数量", u"數量",
         u"个数", u"個數", u"個数", u"件数", u"개수", u"策略", u"政策", u"规则", u"規則", u"ポリシー", u"정책", u"규칙",
         u"类型", u"類型", u"种类", u"種類", u"タイプ", u"유형", u"종류", u"提示", u"ヒント", u"힌트", u"强度", u"強度",
         u"강도", u"必填", u"必需", u"必須", u"필수", u"方式", u"방식"};
        t.predicates = {u"is", u"has"};
        // English's endings of an office, a process, a quality, a want, and Spanish's and
        // Portuguese's of an office ("secretario", "secretaría", "secretária"); "-logy" and
        // "-ize" of the scripts without breaks.
        t.derivations = {u"ary", u"aries", u"ariat", u"ion", u"ions", u"ive", u"ly", u"ize", u"ise", u"izer", u"iser", u"izers",
         u"ized", u"ised", u"izing", u"ising", u"ization", u"less", u"ario", u"arios", u"aria", u"arias", u"aría", u"arías",
         u"ária", u"árias", u"ariado"};
        t.wideDerivations = {u"学", u"學", u"학", u"化", u"화"};
        t.particles = {u"の", u"的", u"의"};
        t.connectors = {u"de",  u"del", u"do",  u"da",  u"dos", u"das", u"du",   u"des", u"la",  u"el",  u"los", u"las", u"le",
         u"les", u"o",   u"a",   u"os",  u"as",  u"of",  u"for",  u"the", u"für", u"der", u"die", u"dem", u"den",
         u"von", u"vom", u"zum", u"zur", u"para", u"por", u"pour", u"em",  u"no",  u"na",  u"nos", u"nas"};
        t.other = {{u"pin", {u"map"}}, {u"signature", {u"email", u"mail"}}, {u"signatur", {u"email", u"mail"}},
                   {u"clave", {u"palabra"}}, {u"chave", {u"palavra"}}};
        // The plurals and cases of the long words ("Passwörtern"), and of the short ones.
        t.inflections = {u"s", u"es", u"n", u"en"};
        t.ownInflections = {u"s", u"es"};
        return t;
    }();
    return t;
}

bool isAnyOf(QStringView text, const Words &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QStringView word) { return text == word; });
}

bool endsWithAny(QStringView text, const Words &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QStringView word) { return text.endsWith(word); });
}

bool startsWithAny(QStringView text, const Words &words)
{
    return std::any_of(words.cbegin(), words.cend(), [&](QStringView word) { return text.startsWith(word); });
}

// A name's letters in lower case, its words' separators ("_", "-", ".", blanks) left out and where
// each word begins kept: a word begins after a separator or any other character that is no letter
// (kept as it is, a word of its own: "password2"), at a change from a small letter to a capital
// ("userPin"), at the last capital of a run that a small letter follows ("PINCount", "XAuth"),
// and where a script written without breaks meets another ("PIN码"). The cheap test folds a line
// the same way.
struct Glued
{
    char16_t text[kLongestName];
    bool starts[kLongestName + 1];
    qsizetype size = 0;

    QStringView view() const { return QStringView(text, size); }
    bool startsAt(qsizetype at) const { return at >= size || starts[at]; }
    // Where the word holding the letter at at ends.
    qsizetype wordEnd(qsizetype at) const
    {
        do
            ++at;
        while (!startsAt(at));
        return at;
    }
    QStringView wordAt(qsizetype at) const { return view().sliced(at, wordEnd(at) - at); }
};

Glued glued(QStringView name)
{
    Glued g;
    bool breakNext = true;
    bool afterLetter = false;
    bool afterUpper = false;
    bool afterWide = false;
    for (qsizetype k = 0; k < name.size(); ++k) {
        const QChar c = name[k];
        if (c == u'_' || c == u'-' || c == u'.' || c == u' ' || c == u'\t') {
            breakNext = true;
            afterLetter = false;
            continue;
        }
        if (c.isMark() && afterLetter) {
            g.text[g.size] = c.unicode();
            g.starts[g.size++] = false;
            continue;
        }
        if (!c.isLetter()) {
            g.text[g.size] = c.unicode();
            g.starts[g.size++] = true;
            breakNext = true;
            afterLetter = false;
            continue;
        }
        const bool wide = LogRedaction::Names::isWideLetter(c.unicode());
        const bool upper = c.isUpper();
        const bool lastCapital = upper && afterUpper && k + 1 < name.size() && name[k + 1].isLower();
        g.starts[g.size] = breakNext || !afterLetter || wide != afterWide || (upper && !afterUpper) || lastCapital;
        g.text[g.size++] = c.toLower().unicode();
        breakNext = false;
        afterLetter = true;
        afterUpper = upper;
        afterWide = wide;
    }
    g.starts[g.size] = true;
    return g;
}

// The end of the word that ends at or just after at, inflected ("tokens", "Passwörtern"), or -1.
qsizetype inflectedEnd(const Glued &g, qsizetype at, const Words &inflections)
{
    if (g.startsAt(at))
        return at;
    const QStringView rest = g.view().sliced(at);
    for (const QStringView ending : inflections) {
        if (rest.startsWith(ending) && g.startsAt(at + ending.size()))
            return at + ending.size();
    }
    return -1;
}

bool namesOther(const Glued &g, qsizetype at, QStringView word)
{
    const std::vector<Other> &other = table().other;
    return std::any_of(other.cbegin(), other.cend(), [&](const Other &entry) {
        return entry.word == word && endsWithAny(g.view().first(at), entry.before);
    });
}

bool isConnectorWord(QStringView word)
{
    return isAnyOf(word, table().connectors);
}

// Whether a qualifier stands right after at, as a word of its own, articles and prepositions
// passed over ("chave_api", "código de verificación").
bool qualifiedAfter(const Glued &g, qsizetype at, const Words &qualifiers)
{
    while (at < g.size) {
        const QStringView word = g.wordAt(at);
        if (!isConnectorWord(word))
            return isAnyOf(word, qualifiers);
        at += word.size();
    }
    return false;
}

// Where a word stands to the secret's word whose property it may name: glued after it
// ("passwordlength"), a word after it, or one before it.
enum class Place { Glued, After, Before };

// Whether the word names a property of a secret: as a word of its own or its plural, after the
// secret's word also ending a compound ("minlength"), before it only in the languages that name
// the property first ("longitudContraseña") or before a preposition ("length_of_password"); one of
// a script without breaks where it begins, after a particle.
bool isProperty(QStringView word, Place place, bool beforeConnector = false)
{
    const Table &t = table();
    if (!word.isEmpty() && LogRedaction::Names::isWideLetter(word.front().unicode())) {
        if (place == Place::Before)
            return false;
        while (startsWithAny(word, t.particles))
            word = word.sliced(1);
        return startsWithAny(word, t.wideProperties);
    }
    const auto is = [&](const Words &properties) {
        return std::any_of(properties.cbegin(), properties.cend(), [&](QStringView property) {
            if (place == Place::Glued)
                return word.startsWith(property);
            return word == property || (word.size() == property.size() + 1 && word.startsWith(property) && word.back() == u's')
                || (place == Place::After && property.size() >= 4 && word.size() > property.size() && word.endsWith(property));
        });
    };
    if (place == Place::Before && !beforeConnector)
        return is(t.headFirstProperties);
    return is(t.properties) || is(t.headFirstProperties);
}

struct Hit
{
    qsizetype from;
    qsizetype to;
};

// The words the rule looks for, by their first letter, so that a name is read once: at each of
// its letters only the words that begin with it are compared.
struct Sought
{
    enum Kind { Secret, Held, Own, Key };
    QStringView word;
    Kind kind;
    const Keyword *keyword = nullptr;
};

struct SoughtByFirst
{
    std::array<std::vector<Sought>, 128> ascii;
    std::vector<std::pair<char16_t, Sought>> other;

    void add(const Sought &sought)
    {
        const char16_t first = sought.word.front().unicode();
        if (first < 128)
            ascii[first].push_back(sought);
        else
            other.push_back({first, sought});
    }
    template <typename Found>
    void forEachAt(QChar first, const Found &found) const
    {
        if (first.unicode() < 128) {
            for (const Sought &sought : ascii[first.unicode()])
                found(sought);
            return;
        }
        const auto from = std::lower_bound(other.cbegin(), other.cend(), first.unicode(),
                                           [](const std::pair<char16_t, Sought> &entry, char16_t c) { return entry.first < c; });
        for (auto it = from; it != other.cend() && it->first == first.unicode(); ++it)
            found(it->second);
    }
};

const SoughtByFirst &sought()
{
    static const SoughtByFirst index = [] {
        const Table &t = table();
        SoughtByFirst out;
        for (const QStringView word : t.secrets)
            out.add({word, Sought::Secret});
        for (const QStringView word : t.held)
            out.add({word, Sought::Held});
        for (const QStringView word : t.own)
            out.add({word, Sought::Own});
        for (const Keyword &keyword : t.keywords)
            out.add({keyword.word, Sought::Key, &keyword});
        std::stable_sort(out.other.begin(), out.other.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        return out;
    }();
    return index;
}

// Where the name holds a secret's word, by the rules of each kind of word.
std::vector<Hit> hitsOf(const Glued &g)
{
    const Table &t = table();
    const QStringView text = g.view();
    std::vector<Hit> hits;
    const auto found = [&](const Sought &sought, qsizetype from, qsizetype to) {
        const QStringView word = sought.word;
        switch (sought.kind) {
        case Sought::Secret:
            if (namesOther(g, from, word))
                return;
            if (const qsizetype end = inflectedEnd(g, to, t.inflections); end >= 0) {
                hits.push_back({from, end});
                return;
            }
            // Before another word glued to it: a secret's but for an ending that makes another
            // word of it ("secretary").
            if (g.startsAt(from) && word.size() >= kShortestLeadingWord
                && !isAnyOf(text.sliced(to, g.wordEnd(to) - to), t.derivations))
                hits.push_back({from, to});
            return;
        case Sought::Held:
            if (!startsWithAny(text.sliced(to, g.wordEnd(to - 1) - to), t.wideDerivations))
                hits.push_back({from, to});
            return;
        case Sought::Own:
            if (const qsizetype end = inflectedEnd(g, to, t.ownInflections);
                g.startsAt(from) && end >= 0 && !namesOther(g, from, word))
                hits.push_back({from, end});
            return;
        case Sought::Key: {
            const Keyword &keyword = *sought.keyword;
            const bool wide = LogRedaction::Names::isWideLetter(word.front().unicode());
            const qsizetype end = wide ? to : inflectedEnd(g, to, t.ownInflections);
            if (end < 0 || namesOther(g, from, word))
                return;
            if (endsWithAny(text.first(from), t.headQualifiers[std::size_t(keyword.head)])
                || (keyword.headFirst && qualifiedAfter(g, end, t.headQualifiers[std::size_t(keyword.head)])))
                hits.push_back({from, end});
            return;
        }
        }
    };
    const SoughtByFirst &index = sought();
    for (qsizetype from = 0; from < text.size(); ++from) {
        const QStringView rest = text.sliced(from);
        index.forEachAt(text[from], [&](const Sought &candidate) {
            if (rest.startsWith(candidate.word))
                found(candidate, from, from + candidate.word.size());
        });
    }
    return hits;
}

// Whether the name, which holds a secret's word, names a property of it: a property's word after
// the last secret's word (glued to it too) or a word of one before the first, or a truth about it
// ("isPin", "hasAuth").
bool namesProperty(const Glued &g, const std::vector<Hit> &hits)
{
    const Table &t = table();
    if (g.wordEnd(0) < g.size && isAnyOf(g.wordAt(0), t.predicates))
        return true;
    qsizetype first = g.size;
    qsizetype last = 0;
    for (const Hit &hit : hits) {
        first = std::min(first, hit.from);
        last = std::max(last, hit.to);
    }
    for (qsizetype at = 0; g.wordEnd(at) <= first; at = g.wordEnd(at)) {
        const qsizetype next = g.wordEnd(at);
        if (isProperty(g.wordAt(at), Place::Before, next < g.size && isConnectorWord(g.wordAt(next))))
            return true;
    }
    qsizetype at = last;
    if (!g.startsAt(at)) {
        if (isProperty(g.view().sliced(at, g.wordEnd(at) - at), Place::Glued))
            return true;
        at = g.wordEnd(at);
    }
    for (; at < g.size; at = g.wordEnd(at)) {
        if (isProperty(g.wordAt(at), Place::After))
            return true;
    }
    return false;
}

// With lastWord, only a name whose last word is a secret's ("api key", not "secrets logMessage").
bool isSecretByWords(QStringView name, bool lastWord = false)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return false;
    const Glued g = glued(name);
    const std::vector<Hit> hits = hitsOf(g);
    if (lastWord && std::none_of(hits.cbegin(), hits.cend(), [&](const Hit &hit) { return hit.to == g.size; }))
        return false;
    return !hits.empty() && !namesProperty(g, hits);
}

// Whether the word is a secret's in a language that puts what qualifies a noun after it.
bool isHeadFirstWord(QStringView word)
{
    const Glued g = glued(word);
    QStringView text = g.view();
    if (text.size() > 1 && text.endsWith(u's'))
        text.chop(1);
    return isAnyOf(text, table().headFirst);
}

// Whether the character is one of a letter written decomposed (a combining mark: "n" and U+0303
// for "ñ", as macOS writes file names; a jamo of a Hangul syllable), or a full-width or half-width
// form ("ａｐｉ＿ｋｅｙ"): a name holding one is read by its compatibility form.
bool foldsToAnother(uint c)
{
    return c >= 0x300
        && (QChar::isMark(char32_t(c)) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xFF00 && c <= 0xFFEF)
            || c == 0x3000);
}

// The field a keyed name stands for: its last key in brackets, quoted or not, an array's index
// after it left out ("creds[password]", "user['token']", "tokens[0]", "password[]").
QStringView lastKey(QStringView name)
{
    while (name.endsWith(u']')) {
        const qsizetype open = name.lastIndexOf(u'[');
        if (open < 0)
            return name;
        QStringView key = name.sliced(open + 1, name.size() - open - 2);
        if (std::all_of(key.cbegin(), key.cend(), [](QChar c) { return c.isDigit(); })) {
            name = name.first(open);
            continue;
        }
        if (key.size() >= 2 && (key.front() == u'"' || key.front() == u'\'') && key.back() == key.front())
            key = key.sliced(1, key.size() - 2);
        return key;
    }
    return name;
}

} // namespace

bool LogRedaction::Names::isSecretName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestName)
        return false;
    if (name.endsWith(u']'))
        name = lastKey(name);
    if (std::any_of(name.cbegin(), name.cend(), [](QChar c) { return foldsToAnother(c.unicode()); }))
        return isSecretByWords(name.toString().normalized(QString::NormalizationForm_KC));
    return isSecretByWords(name);
}

bool LogRedaction::Names::mayBeginPhrase(QStringView word)
{
    if (word.isEmpty() || word.size() > kLongestName)
        return false;
    if (LogRedaction::mayHoldSecret(word))
        return true;
    // A qualifier alone ("api", "verification", "인증"), looked up among them sorted.
    static const Words sortedQualifiers = [] {
        Words out = table().qualifiers;
        std::sort(out.begin(), out.end());
        return out;
    }();
    const Glued g = glued(word);
    return std::binary_search(sortedQualifiers.cbegin(), sortedQualifiers.cend(), g.view());
}

bool LogRedaction::Names::isConnector(QStringView word)
{
    return word.size() <= 4 && isConnectorWord(word.toString().toLower());
}

bool LogRedaction::Names::isSecretPhrase(QStringView phrase, const QStringView *words, qsizetype count)
{
    // The words after the first before an article or a preposition, and those after one.
    constexpr qsizetype kMostBefore = 2;
    constexpr qsizetype kMostAfter = 2;
    // A verb that says what the name before it is: "your password is: v", "die Geheimzahl
    // lautet: v", "la contraseña es: v"; the phrase is read without it.
    static const Words copulas{u"is", u"are", u"was", u"ist", u"sind", u"lautet", u"lauten", u"war",
                               u"es", u"son", u"era", u"é", u"são"};
    while (count > 1 && isAnyOf(words[count - 1].toString().toLower(), copulas))
        --count;
    const QStringView last = words[count - 1];
    phrase = QStringView(words[0].data(), last.data() + last.size() - words[0].data());
    if (count == 1)
        return isSecretByWords(phrase);
    if (phrase.size() > kLongestName || words[0].size() > kLongestName || isConnector(words[count - 1]))
        return false;
    qsizetype before = 0;
    qsizetype after = 0;
    qsizetype firstConnector = count;
    for (qsizetype i = 1; i < count; ++i) {
        if (isConnector(words[i]))
            firstConnector = std::min(firstConnector, i);
        else
            ++(firstConnector < count ? after : before);
    }
    const bool headFirst = isHeadFirstWord(words[0]);
    if (firstConnector == count)
        return (before <= kMostBefore && isSecretByWords(phrase, true)) || (before == 1 && headFirst && isSecretByWords(phrase));
    if (after > kMostAfter)
        return false;
    // Before a preposition, by the first word where the language names the secret first, or by
    // the words before it as English reads them ("api key of user").
    const QStringView beforeConnector = words[firstConnector - 1];
    const QStringView head(words[0].data(), beforeConnector.data() + beforeConnector.size() - words[0].data());
    return (before <= (headFirst ? 1 : 0) && isSecretByWords(phrase)) || (before <= kMostBefore && isSecretByWords(head, true));
}

std::vector<LogRedaction::Names::Word> LogRedaction::Names::secretWords()
{
    std::vector<Word> out;
    const Table &t = table();
    for (const QStringView word : t.secrets)
        out.push_back({word.toString().toStdString(), false, {}});
    for (const QStringView word : t.held)
        out.push_back({word.toString().toStdString(), false, {}});
    for (const QStringView word : t.own)
        out.push_back({word.toString().toStdString(), true, {}});
    for (const Keyword &keyword : t.keywords) {
        // A word no English line holds stands for all its qualified forms, and for those whose
        // qualifier comes after it: the cheap test then compares one word. One with a single
        // qualifier is looked for glued to it ("sessionid").
        if (keyword.headFirst || keyword.word.front().unicode() >= 0x80) {
            out.push_back({keyword.word.toString().toStdString(), false, {}});
            continue;
        }
        const Words &qualifiers = t.headQualifiers[std::size_t(keyword.head)];
        if (qualifiers.size() == 1) {
            out.push_back({(qualifiers.front().toString() + keyword.word.toString()).toStdString(), false, {}});
            continue;
        }
        Word word{keyword.word.toString().toStdString(), false, {}};
        for (const QStringView qualifier : qualifiers)
            word.after.push_back(qualifier.toString().toStdString());
        out.push_back(word);
    }
    return out;
}

bool LogRedaction::isSecretName(QStringView name)
{
    return Names::isSecretName(name);
}
