/*
 * Holds the fixed word tables by which a name in the log is known for a secret's, and two small
 * questions asked about words. One table lists the concepts with their words in each language, and
 * a mask of the heads ("key", "code", "question", "id") that go with them; the other gives the
 * words of those heads. The two are joined by the head flags and by the position of the language's
 * cell, so a change to the flags or to the order of languages has to be made in both. Nothing here
 * scans text or changes after it is built: callers get references to constant tables or a plain
 * yes or no.
 */
#include "logsecretnames.h"

#include <algorithm>

// The table the log's mask reads the words of secrets from (logsecretnames.h tells its cells).

using LogRedaction::Names::Concept;
using LogRedaction::Names::HeadWords;
using LogRedaction::Names::Language;

// The concepts a secret is named by, a row each, against the languages (English, German, Spanish,
// Portuguese, Simplified and Traditional Chinese, Japanese, Korean, and other languages' words):
// each cell the words and abbreviations people write, loanwords too ("Token", "Api Key"). The
// words are written as a name is compared: in lower case, "_", "-", "." and blanks left out
// ("palavrapasse" for "palavra-passe"); a word's plural and its cases need no cell of their own.
const std::vector<Concept> &LogRedaction::Names::concepts()
{
    using namespace LogRedaction::Names;
    // The heads are flags, so one row can take several: most rows of qualifiers go with a key as
    // well as a code ("access key", "access code"), and the row for cookies and sessions adds
    // IdHead to these two.
    constexpr unsigned kKeyOrCode = KeyHead | CodeHead;
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // good and later calls cost nothing. A cell belongs to its language by position alone: an
    // empty {} has to stay, or the words after it would move to the wrong language. Words with "+"
    // stand only in rows that name a head; a NoHead row has none. Accents are not among the things
    // left out of a name, so "contraseña" and "contrasena" are both listed, and so are plurals
    // that no ending makes from the singular ("passwörter", "credenciais"). A word may stand in
    // two rows with different heads: "+security" goes with a key or code in one and with a
    // question in another, so finding it in one row does not settle the other.
    static const std::vector<Concept> rows{
        {u"password", NoHead,
         {{{u"password", u"passwd", u"pwd", u"=pass", u"=pw"},
           {u"passwort", u"passwörter", u"kennwort", u"kennwörter", u"password"},
           {u"contraseña", u"contrasena", u"=clave"},
           {u"palavrapasse", u"palavraspasse", u"=senha"},
           {u"密码", u"口令"},
           {u"密碼", u"口令"},
           {u"パスワード", u"合言葉"},
           {u"비밀번호", u"패스워드", u"암호"},
           {u"motdepasse", u"motsdepasse"}}}},
        {u"passphrase", NoHead,
         {{{u"passphrase"}, {u"passphrase"}, {u"passphrase"}, {u"passphrase"}, {u"密码短语"}, {u"密碼短語"}, {u"パスフレーズ"}, {u"암호문구"}, {}}}},
        {u"passcode", NoHead,
         {{{u"passcode"}, {u"passcode"}, {u"passcode"}, {u"passcode"}, {u"通行码"}, {u"通行碼"}, {u"パスコード"}, {u"패스코드"}, {}}}},
        {u"PIN", kKeyOrCode,
         {{{u"=pin", u"+pin"},
           {u"=pin", u"+pin", u"geheimzahl", u"geheimnummer"},
           {u"=pin", u"+pin"},
           {u"=pin", u"+pin"},
           {u"=pin", u"个人识别码"},
           {u"=pin", u"個人識別碼"},
           {u"=pin", u"暗証番号", u"+暗証"},
           {u"=pin", u"핀번호"},
           {}}}},
        {u"secret", kKeyOrCode,
         {{{u"secret", u"+secret"},
           {u"geheimnis", u"+geheim", u"+geheimer", u"secret"},
           {u"secreto", u"+secreta", u"+secreto", u"secret"},
           {u"segredo", u"+secreta", u"+secreto", u"secret"},
           {u"秘密"},
           {u"秘密"},
           {u"シークレット", u"秘密", u"+シークレット", u"+秘密"},
           {u"시크릿", u"+시크릿", u"+비밀"},
           {}}}},
        {u"credential", NoHead,
         {{{u"credential", u"=creds", u"=cred"},
           {u"zugangsdaten", u"anmeldedaten"},
           {u"credencial"},
           {u"credencial", u"credenciais"},
           {u"凭证", u"凭据"},
           {u"憑證", u"憑據"},
           {u"資格情報", u"認証情報"},
           {u"자격증명"},
           {}}}},
        {u"token", NoHead,
         {{{u"token", u"=jwt"}, {u"token"}, {u"token"}, {u"token"}, {u"令牌", u"token"}, {u"權杖", u"令牌", u"token"},
           {u"トークン", u"token"}, {u"토큰", u"token"}, {}}}},
        {u"key of an API", kKeyOrCode,
         {{{u"+api", u"+app"}, {u"+api"}, {u"+api"}, {u"+api"}, {u"+api", u"密钥", u"秘钥"}, {u"+api", u"金鑰", u"密鑰", u"秘鑰"},
           {u"+api"}, {u"+api"}, {}}}},
        {u"access key", kKeyOrCode,
         {{{u"+access"}, {u"+zugangs", u"+zugriffs"}, {u"+acceso"}, {u"+acesso"}, {u"访问密钥"}, {u"存取金鑰"}, {u"+アクセス"}, {u"+액세스"}, {}}}},
        {u"key of a client", KeyHead,
         {{{u"+client"}, {u"+client"}, {u"+cliente"}, {u"+cliente"}, {u"客户端密钥"}, {u"用戶端金鑰"}, {u"クライアントシークレット", u"+クライアント"},
           {u"클라이언트시크릿", u"+클라이언트"}, {}}}},
        {u"key of a device", KeyHead,
         {{{u"+device"}, {u"+geräte"}, {u"+dispositivo"}, {u"+dispositivo"}, {u"设备密钥"}, {u"裝置金鑰"}, {}, {}, {}}}},
        {u"encryption key", kKeyOrCode,
         {{{u"+encryption", u"+aes", u"+crypto", u"+cipher"},
           {u"+verschlüsselungs", u"+krypto"},
           {u"+cifrado", u"+encriptación", u"+encriptacion"},
           {u"+criptografia", u"+encriptação", u"+encriptacao"},
           {u"加密密钥"},
           {u"加密金鑰"},
           {u"+暗号"},
           {u"+암호화"},
           {}}}},
        {u"signing key", kKeyOrCode,
         {{{u"+signing", u"+hmac"}, {u"+signatur", u"+signier"}, {u"+firma"}, {u"+assinatura"}, {u"签名密钥"}, {u"簽章金鑰"}, {u"+署名"}, {u"+서명"}, {}}}},
        {u"private or master key", kKeyOrCode,
         {{{u"+private", u"+priv", u"+master", u"+ssh"},
           {u"+privat", u"+privater", u"+ssh"},
           {u"+privada", u"+maestra", u"+ssh"},
           {u"+privada", u"+mestra", u"+ssh"},
           {u"私钥"},
           {u"私鑰", u"私密金鑰"},
           {u"+プライベート"},
           {u"+개인"},
           {}}}},
        {u"network or pre-shared key", KeyHead,
         {{{u"psk", u"+wifi", u"+wlan", u"+wpa", u"+wpa2", u"+wpa3", u"+network", u"+preshared", u"+shared"},
           {u"psk", u"+wlan", u"+wifi", u"+netzwerk"},
           {u"psk", u"+wifi"},
           {u"psk", u"+wifi", u"+rede"},
           {u"psk"},
           {u"psk"},
           {u"psk", u"+共通", u"+wifi"},
           {u"psk", u"+wifi"},
           {}}}},
        {u"signature", NoHead,
         {{{u"signature", u"=sig"}, {u"signatur"}, {u"signature"}, {u"signature"}, {u"签名"}, {u"簽名"}, {u"署名"}, {u"서명"}, {}}}},
        {u"cookie and session", KeyHead | CodeHead | IdHead,
         {{{u"cookie", u"+session"}, {u"cookie", u"+sitzungs"}, {u"cookie", u"+sesión", u"+sesion"}, {u"cookie", u"+sessão", u"+sessao"},
           {u"cookie"}, {u"cookie"}, {u"クッキー", u"cookie"}, {u"쿠키", u"cookie"}, {}}}},
        {u"one-time code", kKeyOrCode,
         {{{u"=otp", u"+otp", u"+onetime", u"+totp", u"+mfa", u"+twofactor", u"+sms"},
           {u"=otp", u"+einmal"},
           {u"=otp"},
           {u"=otp"},
           {u"动态码", u"动态口令"},
           {u"動態碼", u"動態口令"},
           {u"+ワンタイム"},
           {u"+일회용"},
           {}}}},
        {u"verification code", kKeyOrCode,
         {{{u"+verification", u"+verify"},
           {u"+bestätigungs", u"+bestätigung", u"+verifizierungs"},
           {u"+verificación", u"+verificacion"},
           {u"+verificação", u"+verificacao"},
           {u"验证码", u"校验码", u"确认码"},
           {u"驗證碼", u"校驗碼", u"確認碼"},
           {u"認証番号", u"+認証", u"+確認", u"+検証"},
           {u"인증번호", u"+인증", u"+확인"},
           {}}}},
        {u"security code", kKeyOrCode,
         {{{u"+security"}, {u"+sicherheits"}, {u"+seguridad"}, {u"+segurança", u"+seguranca"}, {u"安全码"}, {u"安全碼"}, {u"+セキュリティ"}, {u"+보안"}, {}}}},
        {u"authorization code", kKeyOrCode,
         {{{u"+authorization", u"+authentication", u"+auth", u"+oauth"},
           {u"+autorisierungs", u"+authentifizierungs"},
           {u"+autorización", u"+autorizacion", u"+autenticación", u"+autenticacion"},
           {u"+autorização", u"+autorizacao", u"+autenticação", u"+autenticacao"},
           {u"授权码"},
           {u"授權碼"},
           {u"+認証"},
           {u"+인증"},
           {}}}},
        {u"other codes and keys: a licence's, an activation's, a recovery's, a pairing's, a login's", kKeyOrCode,
         {{{u"+license", u"+licence", u"+activation", u"+recovery", u"+backup", u"+reset", u"+pairing", u"+login"},
           {u"+lizenz", u"+aktivierungs", u"+wiederherstellungs", u"+anmelde"},
           {u"+licencia", u"+activación", u"+activacion", u"+recuperación", u"+recuperacion"},
           {u"+licença", u"+licenca", u"+ativação", u"+ativacao", u"+recuperação", u"+recuperacao"},
           {u"激活码", u"恢复码"},
           {u"激活碼", u"啟用碼", u"恢復碼"},
           {u"+ライセンス", u"+ログイン"},
           {u"+라이선스", u"+로그인"},
           {}}}},
        {u"authorization and its schemes", NoHead,
         {{{u"authorization", u"authentication", u"=auth"}, {u"authorization"}, {u"authorization"}, {u"authorization"}, {}, {}, {}, {}, {}}}},
        {u"security question", QuestionHead,
         {{{u"+security", u"+secret"},
           {u"+sicherheits", u"+geheim"},
           {u"+seguridad", u"+secreta"},
           {u"+segurança", u"+seguranca", u"+secreta"},
           {u"密保"},
           {u"密保"},
           {u"秘密の質問", u"+セキュリティ", u"+秘密"},
           {u"+보안", u"+비밀"},
           {}}}},
    };
    return rows;
}

// The words for each head flag, in the same nine language cells as the concepts. A flag used in a
// concept's mask needs its row here, or there is no word to find it by.
const std::vector<LogRedaction::Names::HeadWords> &LogRedaction::Names::heads()
{
    // Loanwords are listed beside a language's own word ("schlüssel" and "key"). The Chinese cells
    // for code and question are empty because the concepts give those names whole there ("验证码"),
    // and the one Chinese "+" word, "+api", goes with "key". Only the cookie and session row takes
    // IdHead.
    static const std::vector<HeadWords> rows{
        {KeyHead, {{{u"key"}, {u"schlüssel", u"key"}, {u"clave", u"key"}, {u"chave", u"key"}, {u"key"}, {u"key"}, {u"キー", u"鍵", u"key"}, {u"키", u"key"}, {}}}},
        {CodeHead, {{{u"code"}, {u"code"}, {u"código", u"codigo"}, {u"código", u"codigo"}, {}, {}, {u"コード"}, {u"코드"}, {}}}},
        {QuestionHead,
         {{{u"question", u"answer"}, {u"frage", u"antwort"}, {u"pregunta", u"respuesta"}, {u"pergunta", u"resposta"}, {}, {}, {u"質問"}, {u"질문"}, {}}}},
        {IdHead, {{{u"id"}, {}, {}, {}, {}, {}, {}, {}, {}}}},
    };
    return rows;
}

// Tells which side of the head its qualifier stands on: English has "access" before "key", Spanish
// has "acceso" after "clave".
bool LogRedaction::Names::putsQualifiersAfter(Language language)
{
    // The cell for other languages counts as not putting them after, which matters to no word at
    // present: it holds no "+" word and no head. A qualifier added there for a language such as
    // French would need this looked at again.
    return language == Language::Spanish || language == Language::Portuguese;
}

// Whether the whole word, in any case, names a scheme that stands before a credential, as "Bearer"
// does in an Authorization header. A part is not enough: "tokens" is no scheme, and neither is an
// empty word.
bool LogRedaction::Names::isCredentialScheme(QStringView word)
{
    // Views of literals, which live as long as the program, so the static list never points at
    // freed text. The entries must be in lower case, as the word is lowered before it is compared.
    static const std::vector<QStringView> schemes{u"bearer", u"basic", u"digest", u"token"};
    // QString lowers without regard to the locale, so "BASIC" gives "basic" under a Turkish one
    // too. The copy has a name because the view compared below points into it.
    const QString lower = word.toString().toLower();
    // Six is the length of the longest schemes, "bearer" and "digest"; a longer word cannot match.
    // A longer scheme added to the list would never be found unless this bound grows with it.
    return word.size() <= 6 && std::find(schemes.cbegin(), schemes.cend(), QStringView(lower)) != schemes.cend();
}
