/*
 * Builds and drives an editor window that keeps supplier codes as grid rows: a CNPJ or CPF, the
 * supplier's name and the supplier's code. The row numbered by Public_Chave reaches the boxes
 * through Transfere, and escreveLinha carries the boxes back into a row. A supplier comes in
 * through the look-up window or by Enter in the CNPJ box, which reads the registry and fills the
 * name. checaCampos and ChecaCodForBanco offer derived windows tests on the pair, and those
 * windows supply the window name, the error style and the code box's key handling.
 */
#include "catalog/codigos/CodigoFornecBase.h"

#include "catalog/codigos/CodigosComum.h"
#include "core/FuncoesGerais.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/Data_Modulo1.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace codigos;

TCodigoFornecBase::TCodigoFornecBase(QWidget *parent) : TCrudPadraoGrid(parent)
{
    auto *campos = new QGridLayout;
    edt_CnpjFab = new QLineEdit(this);
    // The minimum width is that of a full masked CNPJ, 18 characters in the box's own font, plus
    // 16 pixels.
    edt_CnpjFab->setMinimumWidth(edt_CnpjFab->fontMetrics().horizontalAdvance(QStringLiteral("00.000.000/0000-00")) + 16);
    edt_RazaoFab = new QLineEdit(this);
    edt_RazaoFab->setEnabled(false);
    edt_CodForn = new QLineEdit(this);
    btc_ConsFab = new QPushButton(QStringLiteral("Consulta"), this);
    // A click on this button does not take the focus, so the box being edited keeps it until the
    // look-up opens.
    btc_ConsFab->setFocusPolicy(Qt::NoFocus);
    // the name comes from the registry, never typed
    defineCampos({{.widget = edt_CnpjFab},
                  {.widget = edt_RazaoFab, .automatico = true},
                  {.widget = edt_CodForn, .limite = 18},
                  {.widget = btc_ConsFab, .limpa = false}});
    auto *cnpj = new QHBoxLayout;
    cnpj->addWidget(edt_CnpjFab, 1);
    cnpj->addWidget(btc_ConsFab);
    campos->addWidget(janelas::rotulo(QStringLiteral("Cnpj Fornecedor"), this), 0, 0);
    campos->addLayout(cnpj, 1, 0);
    campos->addWidget(janelas::rotulo(QStringLiteral("Razão Social"), this), 0, 1);
    campos->addWidget(edt_RazaoFab, 1, 1);
    campos->addWidget(janelas::rotulo(QStringLiteral("Código Fornec."), this), 0, 2);
    campos->addWidget(edt_CodForn, 1, 2);
    campos->addLayout(criaEspera(this, Img_Produto01, lbl_Aguarde), 2, 0, 1, 3);
    campos->setColumnStretch(0, 2);
    campos->setColumnStretch(1, 4);
    campos->setColumnStretch(2, 2);
    layoutPrincipal()->insertLayout(1, campos);
    lblInstrucao = new QLabel(QStringLiteral("Para Excluir ou Alterar um Item, Selecione esse item navegando sobre "
                                             "a Grade e depois Pressione Altera ou Exclui"),
                              this);
    layoutPrincipal()->insertWidget(2, lblInstrucao);
    montaGradeFornec(*StringGrid);
    resize(700, 480);

    connect(StringGrid, &QAbstractItemView::clicked, this, &TCodigoFornecBase::StringGridClick);
    connect(btc_ConsFab, &QPushButton::clicked, this, &TCodigoFornecBase::btc_ConsFabClick);
    FormCreate();
    OnKeyPress(edt_CnpjFab, &TCodigoFornecBase::edt_CnpjFabKeyPress);
    OnKeyPress(edt_CodForn, &TCodigoFornecBase::edt_CodFornKeyPress);
    OnKeyDown(edt_CnpjFab, [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift) {
        // F2 is the keyboard's way to the look-up and is zeroed as used; other keys go on to the
        // window's general keydown.
        if (Key == Qt::Key_F2)
        {
            Key = 0;
            btc_ConsFabClick();
            return;
        }
        keydown(Sender, Key, Shift);
    });
}

void TCodigoFornecBase::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    if (!m_mostrada)
    {
        // The flag is set before FormShow runs, so neither a later show event nor one raised
        // during FormShow resets the selected row.
        m_mostrada = true;
        FormShow();
    }
}

void TCodigoFornecBase::FormShow()
{
    // Row 1 is the first data row, as row 0 belongs to the titles. It must be set before
    // Transfere, which reads Public_Chave to pick the row.
    Public_Chave = 1;
    Repouso();
    Transfere();
    Aguarde(false);
    if (!dados().AcessoPerfil(nomeJanela(), windowTitle()))
        close();
}

void TCodigoFornecBase::Aguarde(bool mostra)
{
    mostraEspera(Img_Produto01, lbl_Aguarde, mostra);
}

// A null or disabled box is passed over, so a caller has to enable a box before asking for its
// focus.
void TCodigoFornecBase::foca(QWidget *w)
{
    if (w && w->isEnabled())
        w->setFocus();
}

QString TCodigoFornecBase::cnpjDigitos() const
{
    return cnpj14(edt_CnpjFab->text());
}

void TCodigoFornecBase::btc_ConsFabClick()
{
    // by class name, so that linking the catalog does not pull in the registries' windows
    const auto f = consulta::abrePorNome<FornecedorConsultado>(QStringLiteral("TfrmConsFornec"), this);
    if (f.aberta)
    {
        // A look-up closed without a choice yields a blank supplier, which clears both boxes; if
        // the window did not open, they keep their contents.
        const FornecedorConsultado fornecedor = f.linha.value_or(FornecedorConsultado{});
        edt_CnpjFab->setText(fornecedor.cnpjCpf);
        edt_RazaoFab->setText(fornecedor.razaoSocial);
    }
    EmptyKeyQueue();
    foca(edt_CnpjFab);
}

void TCodigoFornecBase::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    std::optional<Fornecedor> f;
    const QString digitos = TFuncGeraisBase::So_NumerosT(edt_CnpjFab->text());
    // Stopping here keeps a failed query from being reported as an unregistered supplier, and the
    // boxes stay as typed.
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Checa Cnpj em DataModulo1")},
                             [&] { f = CodigosSql(dados().FDConnection1).fornecedor(digitos); }))
        return;
    if (!f)
    {
        Mensagem(QStringLiteral("Fonecedor não Cadastrado"), QStringLiteral("Validação CNPJ"));
        edt_CnpjFab->clear();
        edt_RazaoFab->clear();
        return;
    }
    // The registry's own number replaces the typed one, masked as CPF or CNPJ by the supplier's
    // kind.
    edt_CnpjFab->setText(mascaraPorTipo(f->idCnpj, f->tipoId));
    edt_RazaoFab->setText(f->razao);
    EmptyKeyQueue();
    foca(edt_CodForn);
}

bool TCodigoFornecBase::ChecaCodForBanco(const QString &cnpj, const QString &codigo)
{
    // Message and title are both chosen by this one answer, so the two styles never mix.
    const bool comTexto = erroComTexto();
    bool existe = false;
    janelas::passoBanco(this,
                        {.local = {},
                         .texto = comTexto ? QStringLiteral("ERRO Acesso ao Banco %1") : janelas::SemConexao,
                         .titulo = comTexto ? QStringLiteral("Acesso ao Banco de Dados") : janelas::TituloConexao,
                         .registra = false,
                         .desconecta = false},
                        [&]
                        {
                            // Connecting inside the step means a failed connection is told in the
                            // same way as a failed query.
                            janelas::conecta(this);
                            existe = CodigosSql(dados().FDConnection1).parExiste(cnpj, codigo);
                        });
    return existe;
}

QString TCodigoFornecBase::checaCampos()
{
    // Both tests run and the later one overwrites the text: with both boxes bad the answer is
    // "Código do Fornecedor", and both have been cleared. numeroDe gives 0 for an empty box, for
    // text without digits and for zeros alone, so all three count as a missing CNPJ.
    QString pendente;
    if (numeroDe(edt_CnpjFab->text()) == 0)
    {
        pendente = QStringLiteral("Cnpj do Fornecedor");
        edt_CnpjFab->clear();
    }
    if (edt_CodForn->text().trimmed().isEmpty())
    {
        pendente = QStringLiteral("Código do Fornecedor");
        edt_CodForn->clear();
    }
    return pendente;
}

void TCodigoFornecBase::escreveLinha(int row)
{
    // The grid receives digits without the mask, while the name and the code go in as shown.
    StringGrid->setCells(FornecCnpj, row, cnpjDigitos());
    StringGrid->setCells(FornecRazao, row, edt_RazaoFab->text());
    StringGrid->setCells(FornecCodigo, row, edt_CodForn->text());
}

void TCodigoFornecBase::Transfere()
{
    const int row = Public_Chave;
    // An index outside the data rows leaves the boxes untouched.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    edt_CnpjFab->setText(StringGrid->Cells(FornecCnpj, row));
    edt_RazaoFab->setText(StringGrid->Cells(FornecRazao, row));
    edt_CodForn->setText(StringGrid->Cells(FornecCodigo, row));
}

void TCodigoFornecBase::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    Public_Chave = row;
    Transfere();
}

void TCodigoFornecBase::Desabilita()
{
    // The base call comes first, so the grid ends up enabled whatever the base did to it.
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TCodigoFornecBase::btnNovoClick()
{
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    Habilita();
    // The focus can move only after Habilita, because foca ignores a disabled box.
    foca(edt_CnpjFab);
    // While the grid is locked, a click cannot load a stored row over the new entry in the boxes.
    StringGrid->setEnabled(false);
}

void TCodigoFornecBase::btnDesfazClick()
{
    Repouso();
}
