#pragma once

#include "sped/execucao/Acompanhamento.h"
#include "sped/execucao/ContextoSped.h"
#include "sped/execucao/comum/ExecucaoSped.h"
#include "sped/execucao/comum/dados/LeituraSped.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TDOVaSPEDArquivo;

namespace sped::geracao
{
class LeitorNfce;
struct NotaNfce;
} // namespace sped::geracao

// A SPED month run without a window: the reads of the database and the NFC-e folder, the register models filled
// and the file written, told through an Acompanhamento.
namespace sped::execucao
{
using geracao::ExecucaoSped;
using geracao::LeituraSped;

// What a run is asked for: the store, the month and its period, the year's layout version.
struct ParametrosSped
{
    QString loja;        // "01"
    int mes = 0;         // 1..12; 0: none chosen
    QString ano;         // "2025"; empty: none chosen
    QString nomeMes;     // as the file's name takes it: "Março"
    QString inicio, fim; // dd/mm/yyyy
    QString versao;      // the layout version as the year's item gives it
};

// The store's data as the file takes it.
struct LojaLida
{
    QString codIbge, estado, inscricao, razao, regime;
};

// The reads of a run, each a step of its own; a test may act before any of them (antesDaLeitura).
enum class Leitura
{
    Parametros,
    Contador,
    Loja,
    Contas,
    Participantes,   // register 0150
    NaoCadastrados,  // products outside the catalog
    Produtos,        // register 0200
    Conta,           // the count of the month's items
    Notas,           // the month's notes and items
    Canceladas,      // the store's own notes cancelled at the authority
    ContaInventario, // the rows of the frozen stock position
    Inventario,      // the frozen stock position
    Devolucoes,      // the entry items the month's returns of goods bought may have come from
};

// What both runs share: the reads common to both, the registry checks before the run, the common steps and the
// writing of the file.
class GeracaoSped
{
public:
    virtual ~GeracaoSped();
    GeracaoSped(const GeracaoSped &) = delete;
    GeracaoSped &operator=(const GeracaoSped &) = delete;

    ParametrosSped parametros;
    LojaLida loja;
    QString localXml; // the NFC-e folder as read, as a window shows it
    // Runs before every read; tests use it to break the connection at a given read.
    std::function<void(Leitura)> antesDaLeitura;

    virtual ExecucaoSped &execucao() = 0;
    // The year items ("2025 - Versão: 019") and the version each gives.
    virtual QStringList anos() const = 0;
    virtual QString versaoDoAno(const QString &item) const = 0;
    // The parameters of one month (1..12) of a year the run knows; an unknown year leaves the version empty.
    ParametrosSped doMes(const QString &loja, int mes, int ano) const;
    static QString DevolveDiaMes(const QString &mesAno);

    // Empties what a run filled, so a stopped run never reaches the next one.
    virtual void limpa() = 0;
    // What the file needs from the registries (store chosen and allowed, accountant, store data), read before the
    // user is asked to confirm the run, so a missing piece is told first.
    virtual bool confere() = 0;
    // The run after the user confirmed it.
    virtual Resultado executa() = 0;
    // The whole month: empties, checks and runs.
    Resultado gera();

    // What a read of the run found.
    enum class Lido
    {
        Ok,           // read and taken
        Nada,         // no row
        Recusado,     // read and refused (told): the accountant's or the store's data, products outside the catalog
        SemMovimento, // no participant or product: the month has no note
        Falhou,       // the database failed (told)
    };
    // The run's reads on its current parameters, each as the run makes it.
    Lido leituraParametros();
    Lido leituraContador();
    Lido leituraLoja();
    virtual Lido leituraContas() = 0;
    Lido leituraParticipantes();
    Lido leituraNaoCadastrados();
    Lido leituraProdutos();
    Lido leituraConta();
    virtual Lido leituraNotas() = 0;
    Lido leituraCanceladas();

    // A read's statement with its values, and how it is run.
    struct Consulta
    {
        Leitura leitura;
        QString nome; // as the read's failure names it
        QString sql;
        LeituraSped::Binds binds;
        // an answer of bounded size (a row per partner or product, a count) is taken whole
        bool inteira = false;
        // no row means the month has no note, rather than nothing found
        bool vaziaSemMovimento = false;

        // The statement with the values written in, as psql runs it (a benchmark's floor).
        QString comValores() const { return LeituraSped::comValores(sql, binds); }
    };
    Consulta consultaParametros();
    Consulta consultaContador();
    Consulta consultaLoja();
    virtual Consulta consultaContas() = 0;
    Consulta consultaParticipantes();
    Consulta consultaNaoCadastrados();
    Consulta consultaProdutos();
    Consulta consultaConta();
    virtual Consulta consultaNotas() = 0;
    Consulta consultaCanceladas();
    // Ends the reads' transaction; fecha also lets the reads go (their window closes).
    void termina();
    void fecha();
    const Resultado &resultado() const { return m_resultado; }

protected:
    GeracaoSped(ContextoSped &contexto, Acompanhamento *acompanhamento);

    // Runs a read (antesDaLeitura first); trata runs on its first row and answers what the read found. A failure
    // on the database or on a value is told and answers Falhou, never "no row".
    Lido le(const Consulta &consulta, const std::function<Lido()> &trata);
    // The period's bounds as the notes keep them ("yymmdd") and the store.
    LeituraSped::Binds periodo();
    ContextoSped &contexto() { return m_contexto; }
    LeituraSped &leituras();
    Acompanhamento &acompanhamento() { return *m_acompanhamento; }

    // The common steps of both runs; each answers false when the run stops there.
    bool conferePrevia(const QString &tituloLoj);
    bool leParametros();
    // The notes statement opened ahead (the parameters read), so the server joins and sorts the month while the run
    // reads the partners, products and count; the notes read then starts from its first batch.
    void adiantaNotas();
    bool leParticipantes();
    bool leNaoCadastrados();
    bool leProdutos();
    bool avisaNaoCadastrados();
    bool leConta();
    // The result starts over and the parameters reach the run's state.
    void inicia();
    // Asks whether to stop here; a stop is kept in the result.
    bool cancelado();
    void etapa(const QString &texto);
    void avisa(const QString &texto, const QString &titulo = {});
    // Stop: the messages in order, each text with its caption.
    void para(std::initializer_list<std::pair<QString, QString>> mensagens);
    void falhou(const std::exception &e);
    void balanco(Money saldo, const QString &recolher, const QString &transportar);
    // The file component's design settings: delimiter "|", values trimmed, the delimiter not replaced, money "#0.00".
    // Its findings (OnError) join the run's findings, told when the file is written.
    void configura(TDOVaSPEDArquivo &componente);
    // The registry data the file needs and the run found empty, each with the window it is filled in.
    virtual void faltasDeCadastro(QStringList &faltas);
    // Writes (salva) the file prefixo + month name + "-" + year + "_" + CNPJ digits + ".Txt" into the SPED folder,
    // with the period's dates; statusAntes (when given) is told before the name is set.
    void gravaArquivo(TDOVaSPEDArquivo &componente, const std::function<void()> &salva, const QString &prefixo,
                      const QString &statusAntes = {});
    // What a run does with the documents of one NFC-e file; the shared intake puts each note in Reg_C100/Reg_C170.
    struct EntradaNfce
    {
        geracao::GemeoSped gemeo;
        std::function<void()> limpa;                         // the run's own groups, before and after a file
        std::function<void()> cancelada;                     // a cancelled note's C100, alone in Reg_C100
        std::function<void(const geracao::NotaNfce &)> nota; // one note with its items
        std::function<void()> depois;                        // after the file's last note
        std::function<void(const QString &arquivo, const QString &texto)> falha; // tells and logs an unreadable file
    };
    // One NFC-e file into the run; false when the file could not be read (`falha` told it).
    bool entraNfce(geracao::LeitorNfce &leitor, const QString &arquivo, const EntradaNfce &entrada);
    // The period's NFC-e folder of the read parameters: every cancellation read first, then each file (the
    // cancellations too) through entraNfce, stopping at the first it cannot read. False when a file stopped the
    // scan ("Avise ao Suporte. XML " and its path told).
    bool varrePastaNfce(geracao::LeitorNfce &leitor, const EntradaNfce &entrada);
    // The store's own notes of the period cancelled at the authority, each a C100 "02" handed over as a cancelled
    // NFC-e is. False when the read failed (told).
    bool leCanceladas(const EntradaNfce &entrada);
    // Up to `tamanho` characters of the year item from two past its first ":".
    static QString depoisDosDoisPontos(const QString &item, int tamanho);
    QString periodoIni() const;
    QString periodoFim() const;

    // The note the failing read was on ("Nota ... Serie ..."), told with the read's failure texts.
    QString m_notaEmLeitura;
    Resultado m_resultado;

private:
    bool checaLoja();
    bool leContador();
    bool leLoja(const QString &tituloLoj);
    QString cnpjLoja() const;
    Lido tratamentoParam();
    Lido tratamentoContador();
    Lido tratamentoLoja();
    Lido tratamento0150();
    Lido tratamentoNaoCad();
    Lido tratamento0200();
    Lido tratamentoConta();
    Lido tratamentoCanceladas();

    ContextoSped &m_contexto;
    Acompanhamento m_quieto;
    Acompanhamento *m_acompanhamento;
    std::unique_ptr<LeituraSped> m_leituras;
    QList<geracao::TReg_C100> m_canceladas;
};
} // namespace sped::execucao
