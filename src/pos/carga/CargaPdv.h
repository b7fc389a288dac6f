#pragma once

#include "core/Meios.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/RegistroProduto.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The load of one store's terminals, scales and price checkers: reads the database, writes the files into the
// store's read folder and the devices' folders, and stamps the terminals that received it.
namespace carga
{
// Opens the first connection when it is closed (the lock operations drop it); a failure surfaces as the next
// statement's DbError.
void conecta(janelas::Banco &banco);
// A message box of the load (the default title when titulo is empty).
void mensagem(const QString &texto, const QString &titulo = {});
// Every store as the load window lists it: id, CNPJ, trade name, tax regime, by id. Throws db::DbError.
QList<QStringList> lojas(janelas::Banco &banco);
// One store's row as stored: id_loja, cnpj, fantasia, regime, uf, leitura, gravacao; nullopt without it.
// Throws db::DbError.
std::optional<QStringList> loja(janelas::Banco &banco, int codigo);

struct Loja
{
    QString codigo; // two digits
    QString cnpj, fantasia, regime, uf, leitura, gravacao;
};

struct Terminal
{
    QString numero;      // three digits
    QString ultComunica; // as listed
    QString dataCarga;   // "dd/mm/yyyy"
    QString horaCarga;
    bool marcado = true;
    bool recebeu = false; // got this load's markers; stamped at the end
    QDateTime carga;      // when its markers were written
};

// A scale or price checker of the store (a Tab_Auxiliar row).
struct Dispositivo
{
    int tipo = 0;
    QString pasta;
    QString secao; // default section
    int regra = 0; // section rule
};

// Price-checker lines of one product record, by checker type (1 to 3); empty for other types.
QStringList linhasTiraTeima(int tipo, const QString &ean, const QString &descricao, Money venda);
// "1.234,50": thousands "." and decimal ",", whatever the workstation's locale.
QString precoBr(Money valor);

class CargaPdv
{
public:
    explicit CargaPdv(const janelas::Com<janelas::Leituras> &meios);

    std::function<QDateTime()> agora = relogio::agora;
    // How far a step of the load is, by the name the progress label gives it ("Header-Promo", "Itens-Promo",
    // "Fidelizado", "Carga", "Balanca", "Cliente"): 0 at its start, then 5 more after every rows / 20 + 1 of its
    // rows (about twenty moves a step), 100 at its end. The product step counts its rows on the barcodes contaEan
    // found (it reads its answer as it arrives); without that count its bar moves only at its end.
    std::function<void(const QString &passo, int porcento)> progresso;
    bool tiraTeima = true;
    bool balanca = true;
    bool clientes = true;

    // "Lojas" and "PDV" steps; nullopt / empty when the row is missing or the statement failed.
    std::optional<Loja> leLoja(const QString &codigo);
    std::optional<QList<Terminal>> leTerminais(const QString &codigo);
    // Barcodes of the store priced for the terminals (informative); -1 when the statement failed.
    qint64 contaEan(const QString &codigo);
    // The database's text of the last statement that failed.
    const QString &erro() const { return m_erro; }

    // Everything after the user confirmed: the folder and configuration checks, the lock, the promotion, product,
    // price-checker, scale and customer files, the release of the lock and the terminals' stamps. True when the
    // whole load was written. Every failure is shown; the previous files stay unless written anew in full.
    bool envia(const Loja &loja, QList<Terminal> &terminais);

    // The product statement of the load, the store's number bound as :loja.
    static QString sqlProdutos();

    // The store's product file, and the price checker's file when tipoTiraTeima is 1 to 3, read and written row
    // by row. A file is put in place only when every row was read and every record is sound, the price checker's
    // first; otherwise the old files stay. Throws DbError when the statement fails.
    struct Produtos
    {
        qint64 registros = 0;
        QString erro; // "Erro Item ..." text of the first record of a wrong length
        bool falhouTiraTeima = false; // the price checker's file could not be written
        bool falhouArquivo = false;   // the product file could not be written
        QString erroGravacao;
    };
    Produtos gravaProdutos(const Loja &loja, int tipoTiraTeima, const QString &pastaTiraTeima);

    const QStringList &erros() const { return m_erros; }
    // The last send took the lock (and so ran its steps, whatever their outcome).
    bool bloqueou() const { return m_bloqueou; }

private:
    QString m_erro;
    bool leConfiguracao(const Loja &loja, const QList<Terminal> &terminais);
    std::optional<Dispositivo> leDispositivo(const QString &codigo, const QString &tipo);
    void leFidelidade(const Loja &loja);
    bool promocoes(const Loja &loja);
    bool produtos(const Loja &loja, QList<Terminal> &terminais, const std::optional<Dispositivo> &tira);
    bool balancas(const Loja &loja);
    bool geraBalanca(const Loja &loja, const Dispositivo &d, bool adicional);
    bool geraClientes(const Loja &loja, const QList<Terminal> &terminais);
    void gravaComu(const Loja &loja, const QList<Terminal> &terminais);
    // The load window's failure path: "Erro de Leitura 2 " + tag, the text logged.
    void falha(const QString &tag, const QString &detalhe);
    bool naoGravou(const QString &caminho, const QString &erro);

    QString hoje() const; // "yymmdd"
    QString cabecalho(const QDateTime &quando, int chave, int registro) const;

    janelas::Com<janelas::Leituras> m_meios;
    qint64 m_barras = -1; // contaEan's last count
    QHash<qint64, Fidelidade> m_fidelidade;
    QStringList m_erros; // texts logged to Erros, for the tests
    bool m_bloqueou = false;
};
} // namespace carga
