#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

struct SessaoUsuario;

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class TRadioGroup;

namespace receipt::relatorios
{
// Store name of the report headers: the chain's first store, whatever store is reported.
QString lojaDoCabecalho(const QStringList &lojasRede);
// The name part of a store entry "NN-name | ...".
QString nomeDaLoja(const QString &entrada);
// A date field of these windows: six typed characters at most.
QLineEdit *novoCampoData(QWidget *pai);
// Every store of the chain as "NN-name", after the given first entries; nothing chosen.
void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, const QStringList &primeiras = {});
// "Usuário sem Permissão para Acessar a Loja NN" (title "Seleção de Loja") unless the user may work on the store
// ("00": every store).
bool checaLoja(TFormBase *janela, const QString &codigo);
// A note print's hand-over to the report module `relatorios`: the statement `prepara` sets opened on its query ("Sem
// Conexão c/Banco de Dados. Tente Novamente, por favor.", title "Impressão da Nota" without a connection, "Impressão da
// Nota 2" with the error logged as `localErro`: false), then `modelo` loaded (refreshed first when `atualiza`;
// "Impressão da Nota 3" when it does not load) with "Loja" (the chain's first store), "Cliente" and "Versao", and
// previewed; `variaveis` are set after these (and replace them). The query is closed afterwards.
bool imprimeNota(TFormBase *janela, TDataModule1R &relatorios, const std::function<void(db::DbQuery &)> &prepara,
                 const QString &localErro, const QString &modelo, bool atualiza, const QString &cliente,
                 const QList<std::pair<QString, QString>> &variaveis = {});
} // namespace receipt::relatorios

// What the two mirror windows share: the supplier fields, the sale-price choice and the report hand-over of
// "Rel_NFe_Entrada_3.fr3". A report window on the report root, with none of its parts: the period and the store
// are the windows' own.
class TEspelhoBase : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TEspelhoBase(QWidget *parent, const janelas::MeiosRelatorio &m);

    QLineEdit *edt_CnpjFab;
    QToolButton *btnConsulta;
    QLineEdit *edt_RazaoFab;
    TRadioGroup *RdVenda;
    QPushButton *Btc1;

    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    bool Testa_Cnpj(const QString &lCnpj);

protected:
    receipt::relatorios::PrecoEspelho preco() const;
    // Hands the prepared statement to the report; false when the connection or the statement failed.
    // `prepara` sets the statement on the report module's query.
    bool imprime(const std::function<void(db::DbQuery &)> &prepara, const QString &localErro);
    // Runs a look-up on the central connection; a failure shows its message and answers false.
    bool consulta(const std::function<void(receipt::relatorios::RelatoriosSql &)> &passo, const QString &tag);
    virtual QString tituloFornecedor() const = 0;
    virtual QString tituloSemConexao() const = 0;
    void montaFornecedor(QWidget *pai);
    // Enter checks the supplier, F2 opens the look-up; after FormCreate.
    void ligaFornecedor();

private:
    const janelas::MeiosRelatorio m_faces;
};
