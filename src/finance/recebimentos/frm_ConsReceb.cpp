#include "finance/recebimentos/frm_ConsReceb.h"

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "finance/recebimentos/Recebimentos.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmConsReceb::TfrmConsReceb(QWidget *parent, const janelas::Meios &m)
    : finance::pagamentos::TfrmSelecaoTitulos(
          parent, m,
          Modelo{QStringLiteral("frmConsReceb"), QStringLiteral("Consulta Recebimentos por Loja ou Todas"),
                 finance::pagamentos::colunasTitulo({{QStringLiteral(" Autorizado"), 0},
                                                     {QStringLiteral(" id Pc"), 50},
                                                     {QStringLiteral(" Despesa"), 70}}),
                 -1,
                 QStringLiteral("Duplo Click sobre o Item a Ser Selecionado para transportá-lo "
                                "para Tela do Contas a Receber"),
                 false, false}),
      m_faces(m)
{
    edtCNPJ = registros::campo(this, 19);
    edtCNPJ->setFixedWidth(150);
    btnConsCliente = janelas::botao(QStringLiteral("btnConsCliente"), QStringLiteral("..."), {}, this);
    btnConsCliente->setFixedWidth(32);
    edtRazao = registros::campo(this, 0);
    edtRazao->setReadOnly(true);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(janelas::rotulo(QStringLiteral("CNPJ:"), this));
    cliente->addWidget(edtCNPJ);
    cliente->addWidget(btnConsCliente);
    cliente->addWidget(edtRazao, 1);
    cliente->addWidget(janelas::rotulo(QStringLiteral("Preencha o CNPJ Somente para Consultar Títulos de um Cliente "
                                                      "Especíico, senão deixe em branco ou Zeros"),
                                       this));
    static_cast<QVBoxLayout *>(layout())->insertLayout(1, cliente);
    FormCreate();
    finance::recebimentos::ligaCliente(this, m_faces, edtCNPJ, edtRazao, btnConsCliente);
}

TfrmConsReceb::~TfrmConsReceb() = default;

finance::pagamentos::Selecao TfrmConsReceb::selecao() const
{
    edtCNPJ->setText(finance::recebimentos::chaveCliente(edtCNPJ, meios()));
    if (TFormBase::So_Numeros(edtCNPJ->text()).toLongLong() == 0)
        edtCNPJ->clear();
    return {.lista = finance::pagamentos::Lista::Receber, .cnpj = edtCNPJ->text()};
}

QStringList TfrmConsReceb::celulas(const finance::pagamentos::TituloLido &t) const
{
    return finance::pagamentos::celulasTitulo(t, {QStringLiteral(" "), QString::number(t.idParc), t.despRec});
}

void TfrmConsReceb::StringGridDblClick(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(1, row).trimmed().isEmpty())
        return;
    const auto c = [this, row](int col) { return StringGrid->Cells(col, row).trimmed(); };
    m_escolhido = RecebimentoConsultado{.lojaCelula = c(0),
                                        .cnpj = c(1),
                                        .cliente = c(2),
                                        .nota = c(3),
                                        .serie = c(4),
                                        .parcela = c(5),
                                        .vencimento = c(6),
                                        .valor = c(7),
                                        .despesa = c(10),
                                        .id = c(9).toInt()};
    close();
}
