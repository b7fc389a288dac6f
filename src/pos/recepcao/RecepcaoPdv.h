#pragma once

#include "core/Meios.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/CargaPdv.h"
#include "pos/recepcao/ArquivoCupons.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// The reception of one business date of a store's terminals: coupon, cash-event and NFC-e files into the sales,
// coupon-line, tender, card and identified-customer tables.
namespace recepcao
{
using carga::Loja;

// Title of the messages about the terminals' configuration table, in the reception and the end of day alike.
inline const QString TituloConfig = QStringLiteral("Leitura de Tabela de Configuração PDV");

// One terminal of the store as the reception grid shows it.
struct Terminal
{
    QString numero;    // three digits
    QString data;      // last reception "dd/mm/yyyy"
    QString hora;      // "hh:mm:ss"
    QString z;         // "Z Efetuado", "NÃO" or empty before a reception
    bool lido = false; // its coupon file was read by this reception
    int cupons = 0;
    int nfce = 0;
    Money total, cancelados, descontos;
};

struct Totais
{
    int cupons = 0;
    int nfce = 0;
    Money total, cancelados;
};

// A message box of the reception (the default title when titulo is empty).
void mensagem(const QString &texto, const QString &titulo = {});
// "dd/mm/yyyy" of a "yymmdd" text.
QString dataDeYymmdd(const QString &yymmdd);
// "dd/mm/yy" of a "yymmdd" text; empty for anything else.
QString dataCurta(const QString &yymmdd);
// The date entry of the reception and end-of-day windows: "dd/mm/yyyy" of a typed date (digits, six of them taking
// "20" before the year); nullopt for a text of 1 to 5 characters or one that is no date.
std::optional<QString> dataDigitada(const QString &texto);
// "yymmdd" of a "dd/mm/yyyy" text.
QString yymmdd(const QString &ddmmyyyy);
// "###,###,###0" and "###,###,##0.00".
QString contagem(qint64 n);
QString valorBr(Money v);

class RecepcaoPdv
{
public:
    enum class Resultado
    {
        Recusado, // refused before the lock: nothing changed, the window stays usable
        Parou,    // stopped after the confirmation; the send button stays disabled
        Fechar,   // the coupon files could not be stored: the window closes
        Concluido,
        Incompleto // the sales were stored but the card step failed: the last message names what
    };

    explicit RecepcaoPdv(const janelas::Com<janelas::Leituras> &meios);

    std::function<QDateTime()> agora = relogio::agora;
    // Asked before anything is written; the window's confirmation.
    std::function<bool()> confirma = [] { return true; };
    // Progress and step label of the window.
    std::function<void(int, const QString &)> progresso = [](int, const QString &) {};

    std::optional<Loja> leLoja(const QString &codigo);
    // The store's terminals with their last reception; nullopt when the statement failed.
    std::optional<QList<Terminal>> leTerminais(const QString &codigo);

    // The whole reception of a date ("yymmdd"; dataTexto as the date field shows it). With consulta set it stops
    // before the confirmation. terminais comes back as the grid shows it.
    Resultado recebe(const QString &codigo, const QString &data, const QString &dataTexto, bool consulta,
                     std::optional<Loja> &loja, QList<Terminal> &terminais);

    Totais totais() const { return m_totais; }
    // The sales and lines of every terminal were stored (the totals are known).
    bool recebeuVendas() const { return m_recebeu; }
    bool temTef() const { return m_temTef; }
    // Texts written to the error log, for the tests.
    const QStringList &erros() const { return m_erros; }

private:
    bool configuracao(const Loja &loja, const QList<Terminal> &terminais);
    bool fimDiaPosterior(const QString &codigo, const QString &data);
    // Zeroes and stores the sales and lines of every terminal in one transaction, holding the store's day against
    // another reception or an end of day; each coupon file read once, its CNPJ checked on the lines stored.
    bool gravaVendas(const Loja &loja, QList<Terminal> &terminais, const QString &data, const QString &dataTexto);
    // Its steps. Which statement a database failure came from, for the failure's messages:
    enum class PassoVendas
    {
        Zera,
        Cupons,
        Vendas
    };
    bool travaDia(const Loja &loja, const QString &data);
    void zeraVendas(const Loja &loja, const QList<Terminal> &terminais, const QStringList &arquivos,
                    const QString &data);
    bool gravaTerminal(const Loja &loja, Terminal &t, const QString &arquivo, const QString &data,
                       const QString &dataTexto, const QString &hora, qint64 &numero, PassoVendas &passo);
    std::optional<LeituraCupons> copiaCupons(const Loja &loja, const QString &data, const QString &pdv,
                                             const QString &caminho, const QString &dataTexto, qint64 &numero,
                                             PassoVendas &passo);
    void insereVendas(const Loja &loja, const QString &pdv, const QString &data, const QStringList &vendas);
    bool passo2Falhou(const QString &dataTexto, const QString &tituloPersistindo, const QString &detalhe);
    bool cupomIlegivel(const QString &dataTexto, const QString &motivo);
    std::nullopt_t leituraRecusada(const QString &dataTexto, const QStringList &textos);
    bool falhaBancoVendas(PassoVendas passo, const QString &texto, const QString &dataTexto);
    bool falhaFuncaoVendas(const QString &texto, const QString &dataTexto);
    void gravaRecepcao(const QString &codigo, const QList<Terminal> &terminais);
    bool finalizadoras(const Loja &loja, const QList<Terminal> &terminais, const QString &data,
                       const QString &dataTexto);
    struct Cliente
    {
        QString cpf, nota, pdv;
    };
    // The card transactions; what was not stored or read is added to m_falhas.
    void cartoes(const Loja &loja, const QString &data, QList<Cliente> &clientes);
    bool clientes(const Loja &loja, const QString &data, const QString &dataTexto, const QList<Cliente> &lista);
    void erro(const QString &tag, const QString &texto);
    QString funcao(const QString &sql, const QList<std::pair<QString, QVariant>> &binds);

    janelas::Com<janelas::Leituras> m_meios;
    QString m_cnpjConfig;
    bool m_temTef = false;
    bool m_fechar = false;
    bool m_recebeu = false; // the coupon files could not be stored
    Totais m_totais;
    QStringList m_erros;
    QStringList m_falhas; // what a later step could not store or read, one phrase each
};
} // namespace recepcao
