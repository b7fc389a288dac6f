/*
 * Lists the open payables not yet authorised, lets the user mark them and sends the marked ones to
 * the server in a single call. The base window does the listing, asking selecao which titles to
 * read and celulas how to lay out each row. Authorising needs a listing first, because its button
 * stays disabled until listou runs. Btc2Click then builds one text from the marked rows with
 * tripaItens and closes the window only when the server accepts it.
 */
#include "finance/pagamentos/frm_AutorizaPagto.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QDate>
#include <QHBoxLayout>
#include <QToolButton>

TfrmAutorizaPagto::TfrmAutorizaPagto(QWidget *parent, const janelas::MeiosJanela &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{
              QStringLiteral("frmAutorizaPagto"), QStringLiteral("Autoriza Pagamentos / Loja"),
              finance::pagamentos::colunasTitulo({{QStringLiteral(" Seleciona"), 80}, {QStringLiteral(" id Pc"), 40}}),
              8, QStringLiteral("Pressione ESPAÇO ou ENTER para Selecionar ou Desmarcar"), true})
{
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), QString(), this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), QString(), this);
    Btc2 = janelas::botao(QStringLiteral("Btc2"), QStringLiteral("Autoriza Pagamento"), QString(), this);
    m_botoes->addWidget(btcMarca);
    m_botoes->addWidget(btcDesmarca);
    m_botoes->addWidget(Btc2);
    // Disabled until listou enables it, so nothing can be sent before a listing.
    Btc2->setEnabled(false);
    connect(btcMarca, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { marcaTodos(false); });
    connect(Btc2, &QToolButton::clicked, this, &TfrmAutorizaPagto::Btc2Click);
}

TfrmAutorizaPagto::~TfrmAutorizaPagto() = default;

finance::pagamentos::Selecao TfrmAutorizaPagto::selecao() const
{
    // Only the list is set here. The other fields keep their defaults, where store 0 means every
    // store.
    return {.lista = finance::pagamentos::Lista::AAutorizar};
}

QStringList TfrmAutorizaPagto::celulas(const finance::pagamentos::TituloLido &t) const
{
    // The first extra cell is the selection mark, blank so that a new row starts unmarked. The
    // second carries the title's id, which tripaItens reads back from column 9.
    return finance::pagamentos::celulasTitulo(t, {QString(), QString::number(t.idParc)});
}

void TfrmAutorizaPagto::listou()
{
    Btc2->setEnabled(true);
}

QString TfrmAutorizaPagto::tripaItens() const
{
    QStringList registros;
    for (int r : marcadas())
    {
        const auto c = [this, r](int col) { return TFuncGerais::campoTripa(StringGrid->Cells(col, r).trimmed()); };
        // One record is eight fields: columns 1, 3, 4 and 5 run together as one key, the same four
        // singly, the first two characters of the store cell, the amount and the id.
        registros << QStringList{c(1) + c(3) + c(4) + c(5),
                                 c(1),
                                 c(3),
                                 c(4),
                                 c(5),
                                 c(0).left(2),
                                 finance::pagamentos::valorServidor(c(7)),
                                 c(9)}
                         .join(u'|');
    }
    // Fields and records share the same separator, so two marked rows give 16 fields in a row.
    // Only the fixed count of eight tells where a record ends, so no field may be added or dropped
    // for some rows only.
    return registros.join(u'|');
}

void TfrmAutorizaPagto::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Autorizar o Pagamento dos Títulos Selecionados ?")))
        return;
    // the server's reason follows the notices, under the window's title
    if (!finance::pagamentos::abreConexao(this, [this](const QString &motivo)
                                          { Mensagem(motivo, QStringLiteral("Autoriza Pagamentos")); }))
        return;
    db::FunctionAnswer resposta;
    const janelas::Falha falha{.local = QStringLiteral("ins_autorizapg_001, Autoriza Pagamentos"),
                               .texto = QStringLiteral("Problemas na Gravação, Cheque Internet/Firewall, por Favor"),
                               .titulo = QStringLiteral("Erro Gravando Tabela ")};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 resposta = finance::pagamentos::PagtoSql(meios().banco.conexao())
                                                .autoriza(TFuncGerais::Dat_Car(agora().date()), sessao().idUsuario,
                                                          tripaItens());
                             }))
        return;
    // The step itself ran, but the server may still have refused, so its answer is tested apart
    // from a failure of the step.
    if (!resposta)
    {
        // the marks stay, so the user can try again
        Mensagem(resposta.text, QStringLiteral("Autoriza Pagamentos"));
        return;
    }
    Mensagem(QStringLiteral("Pagamentos Autorizados"), QStringLiteral("Autoriza Pagamentos"));
    close();
}
