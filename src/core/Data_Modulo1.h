#pragma once

#include "core/ResultadoBanco.h"
#include "core/ResultadoLog.h"
#include "core/Meios.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IniFile;
struct SessaoUsuario;
struct ConfiguracaoPrograma;

// The central data module: the two database connections and their queries, the configuration file and the
// password scrambler.
class TDataModulo1 : public QObject,
                     public janelas::Banco,
                     public janelas::RegistroErros,
                     public janelas::Acessos,
                     public janelas::Alteracoes,
                     public janelas::Leituras,
                     public janelas::Cifra
{
    Q_OBJECT
public:
    // A module handed none owns an empty session and configuration of its own.
    explicit TDataModulo1(QObject *parent = nullptr);
    // The program's (start-up's, a test fixture's): the login fills this session, the configuration file this
    // configuration; both outlive the module.
    TDataModulo1(SessaoUsuario &sessao, ConfiguracaoPrograma &configuracao, QObject *parent = nullptr);
    ~TDataModulo1() override;

    // The session the access checks and logs read, the configuration the connection and the rates are kept in.
    SessaoUsuario &sessao() const { return *m_sessao; }
    ConfiguracaoPrograma &configuracao() const { return *m_configuracao; }

    db::DbConnection FDConnection1;
    db::DbConnection FDConnection2;
    db::DbQuery Qry1{&FDConnection1};  // the shared query
    db::DbStoredProc StoredProc1{&FDConnection1};

    QString Public_Db;
    QString Public_User;
    QString Public_Pass;      // in clear, in memory only
    QString Public_PassCript;  // as read from the file
    QString Public_Server;
    QString Public_Port;
    QString pSenhaPar;  // substitutes at even positions
    QString pSenhaImp;  // substitutes at odd positions
    QString pTabelaSn;  // base alphabet
    int P_tipo_perda = 0;
    Money P_perda_ganho;
    // [Db] TempoLimite (seconds per statement), SslMode and SslRootCert of the configuration file.
    int tempoLimite = 300;
    QString sslMode;
    QString sslRootCert;

    // Shown when the configuration file is missing (the first-run window); set by start-up.
    std::function<void()> onMissingConfig;

    void DataModuleCreate();
    void LeIniFile(const QString &folder) override;
    QString porta() const override { return Public_Port; }
    // Written with owner-only permissions: the file holds the scrambled database password. False (with the reason
    // in *error) when the file could not be written; the old file is then left as it was.
    bool GravaIniFile(const QString &folder, QString *error = nullptr);
    void Parametriza();
    // Opens the first connection when it is closed; a db::DbError with libpq's reason when it cannot.
    void abre() override;
    // abre() for code that is no window: the notice shown, the reason answered (windows use janelas::conecta).
    ResultadoBanco Conecta() override;
    bool Desconecta() override;
    db::DbConnection &conexao() override { return FDConnection1; }
    db::DbConnection &conexaoApoio() override { return FDConnection2; }
    db::DbQuery &compartilhada() override { return Qry1; }
    db::DbStoredProc &procedimento() override { return StoredProc1; }

    // FDScript1: runs statement text with several statements on the first connection.
    void FDScript1(const QString &sql) { FDConnection1.execScript(sql); }

    // Statement helpers on the shared query Qry1. Values always travel as bound parameters.
    using Binds = QList<std::pair<QString, QVariant>>;
    ResultadoBanco OpenQry() override;
    ResultadoBanco QueryExecSQL() override;
    QString BuscaBanco(const QString &sql, const QString &tag, const Binds &binds = {}) override;
    QString Acesso_Sql(const QString &sql, const QString &tag, const Binds &binds = {}) override;
    // Acesso_Sql with the database's text of a failure beside its answer ("EOF" also when the statement failed).
    ResultadoBanco acessoSql(const QString &sql, const QString &tag, const Binds &binds = {}) override;
    // The second column of the first row in `resposta`; "EOF" without a row, as Acesso_Sql (achou()); a failure
    // logged, its text in `erro`.
    ResultadoBanco RetornaEan(const QString &sql, const Binds &binds = {}) override;
    // The partner under the key; none when there is none or the read failed (logged).
    std::optional<ParceiroCadastrado> ChecaCnpjBanco(const QString &cnpj) override;
    QString ChecaEanBanco(const QString &ean) override;
    void BuscaProdMarcas() override;
    bool BlqueiaPedido(const QString &pedido);
    int BuscaComposto(const QString &sql, int funcao, Money &custoUnit, QStringList &segunda, QStringList &primeira,
                      const Binds &binds = {});
    // Adds a composite's items at the store to soma, nested composites walked in turn: false when its items
    // cannot be read.
    bool SomaPesoComposto(const QString &codigo, const QString &loja, Money multiplicador, SomaComposto &soma) override;
    static QString MD5_ENC(const QString &text);
    static void SortArray(QStringList &array);
    static QString Dat_Car(const QDate &date);
    static QString So_Numerosv(const QString &text);
    static int ContaPipe(const QString &text);
    static QString TrocaVirgula(const QString &text);

    // Connection settings beyond the first-run keys, read the same way by the report module.
    static void leOpcoesConexao(const IniFile &ini, int &tempoLimite, QString &sslMode, QString &sslRootCert);

    // Error and change logs. Inside a transaction of the first connection an error row is written through the
    // second one, so that a rollback does not take it along.
    void GravaErro(const QString &place, const QString &message) override;
    ResultadoLog leAntes(const QString &tabela, const QString &sql, const QString &codigo, const Binds &binds,
                         AntesAlteracao &antes) override;
    ResultadoLog registraAlteracao(const AntesAlteracao &antes, const QString &sql, const QString &codigo,
                                   const Binds &binds, const QString &complemento = {}) override;
    ResultadoLog registraExclusao(const QString &tabela, const QString &codigo, const QString &descricao,
                                  const QString &complemento = {}) override;

    // A window's own change and its change-log rows in one transaction of the first connection, so that neither
    // stays without the other. `change` runs the window's statements and answers false when it changed nothing
    // (nothing is logged then); a DbError from it rolls everything back and propagates. `log` answers the change
    // log's result (registraAlteracao, registraExclusao). Answers done, nothing when `change` answered false, or the log's failure.
    ResultadoLog GravaComLog(const std::function<bool()> &change,
                             const std::function<ResultadoLog()> &log) override;

    // Access checks.
    bool AcessoPerfil(const QString &name, const QString &caption) override;
    bool GravaForm(const QString &sql, const Binds &binds = {});
    bool ChecaUsuLoja(const QString &code) const override;
    // A row of parametros_sistema (read once, then kept); defaultValue when absent or not connected.
    QString parametroSistema(const QString &key, const QString &defaultValue = {}) override;
    // Keys kept in parametros_sistema with their built-in defaults.
    QString PerfilAcessoTotal();
    QString LoginAdministrador() override;

    // Pause after a failed open or execute (throttles repeated failures); tests set it to 0.
    int failureDelayMs = 800;

    QString EncryptSTR(const QString &text, int key) const override;
    QString DecryptSTR(const QString &text, int key) const override;
    // A password kept scrambled in the database. A value holding a character the scrambled form never holds was
    // kept in clear by an older version (the update could not scramble it) and is read as it stands.
    QString DecryptGuardada(const QString &stored) const override;
    // A password the scrambler keeps whole is stored as it always was; any other (a "!", a blank, an accent) is
    // stored as "~" and its UTF-8 bytes in hexadecimal, scrambled. The scrambled form never holds "~".
    QString SenhaGuardada(const QString &text) const override;
    QString SenhaLida(const QString &stored) const override;

private:
    // The text of a password stored in the hexadecimal form; nothing for any other stored value.
    std::optional<QString> senhaMarcada(const QString &stored) const;
    // The record `sql` reads, its first `colunas` values; the change log's failure texts when it cannot.
    ResultadoLog leRegistroLog(const QString &sql, const Binds &binds, size_t colunas, QStringList &valores);
    // One change-log row, through the shared query on the first connection.
    ResultadoBanco insereLog(const QString &tabela, const QString &codigo, const QString &dePara, const QString &campo,
                             const QString &operacao, const QString &complemento);
    // nullptr: a session (configuration) of its own
    TDataModulo1(SessaoUsuario *sessao, ConfiguracaoPrograma *configuracao, QObject *parent);

    std::unique_ptr<SessaoUsuario> m_sessaoPropria; // only for a module handed none
    std::unique_ptr<ConfiguracaoPrograma> m_configuracaoPropria;
    SessaoUsuario *m_sessao;
    ConfiguracaoPrograma *m_configuracao;
    QStringList m_caminhoComposto; // composites being walked, outermost first

    static QString errorText(const db::DbError &e);
    // Runs an update on Qry1; a failure is shown ("Sem Conexão c/Banco de Dados", or the table and the text).
    bool executaAtualizacao(const QString &sql, const Binds &binds, const QString &tabela);
    void prepareQry1(const QString &sql, const Binds &binds);
    void connectDirect();
    void pauseAfterFailure();
    QHash<QString, QString> m_parametros;
};


// The database server when the ini names none; the report data module reads the same key.
namespace conexao
{
inline const QString DefaultServer = QStringLiteral("localhost");
// What the user is told when the first connection cannot be opened.
inline const QString ParametrosIncorretos = QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos.");
}

// The scrambler's alphabets, shared with the report data module.
namespace scrambler
{
extern const char *const BaseAlphabet;
extern const char *const OddAlphabet;
extern const char *const EvenAlphabet;
}
