/*
 * Sets up and drives the code editors through free functions that take the window and its set of
 * boxes as arguments, so windows need not share a base beyond TCrudPadraoGrid. montaEditorEan and
 * montaEditorFornec create the boxes, register them with the window, shape the grid and attach key
 * handlers. The row functions then move the window between its selected row, kept in Public_Chave,
 * and a new entry. The key functions act on Enter, checking a barcode or a supplier before the
 * user goes on, and parNaTabela asks the table about a supplier-code pair.
 */
#include "catalog/codigos/EditorCodigos.h"

#include "catalog/codigos/CamposEan.h"
#include "catalog/codigos/CamposFornec.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/dados/CodigosSql.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Crud_PadraoGrid.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/janelas/Consulta.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace codigos
{
void montaEditor(TCrudPadraoGrid &janela, QLayout *caixas, void (*forma)(StringGrid &), const QSize &tamanho)
{
    // Boxes go in at position 1 and the instruction at 2, so the order of these two insertions
    // puts the text under the boxes.
    janela.layoutPrincipal()->insertLayout(1, caixas);
    janela.layoutPrincipal()->insertWidget(
        2, new QLabel(QStringLiteral("Para Excluir ou Alterar um Item, Selecione esse item navegando sobre "
                                     "a Grade e depois Pressione Altera ou Exclui"),
                      &janela));
    // The caller passes the shaping function, montaGradeEan or montaGradeFornec, which fixes the
    // columns that later code addresses.
    forma(*janela.StringGrid);
    janela.resize(tamanho);
}

void linhaClicada(TCrudPadraoGrid &janela)
{
    const int row = janela.StringGrid->Row();
    // Row 0 holds the titles; a click that leaves no valid data row changes neither the selection
    // nor the boxes.
    if (row < 1 || row >= janela.StringGrid->RowCount())
        return;
    // Transfere takes its row from Public_Chave, so the selection is stored first.
    janela.Public_Chave = row;
    janela.Transfere();
}

void primeiraMostra(TCrudPadraoGrid &janela, const QString &lugar)
{
    // The first data row is selected before Transfere loads it. The profile check comes last and
    // closes the window when access is denied.
    janela.Public_Chave = 1;
    janela.Repouso();
    janela.Transfere();
    if (!janela.meios().acessos.AcessoPerfil(lugar, janela.windowTitle()))
        janela.close();
}

void novaLinha(TCrudPadraoGrid &janela)
{
    janela.MudaEstado(janelas::Estado::Inclui);
    janela.Limpa();
    janela.Habilita();
    // With the grid locked, a click cannot load another row over the new entry. The focus is left
    // to the caller.
    janela.StringGrid->setEnabled(false);
}

bool naGrade(const StringGrid &grade, int coluna, const QString &texto)
{
    // The comparison is on exact text, so a code with different zero filling counts as different;
    // the title row is skipped.
    for (int r = 1; r < grade.RowCount(); ++r)
        if (grade.Cells(coluna, r) == texto)
            return true;
    return false;
}

void montaEditorEan(TCrudPadraoGrid &janela, CamposEan &campos)
{
    auto *caixas = new QGridLayout;
    montaEditor(janela, caixas, montaGradeEan, QSize(1040, 640));
    // criaCampos has to run before defineCampos and the handlers below, which use the box pointers
    // it creates. The handlers keep references to the window and to campos, so both must live as
    // long as the handlers can be called.
    campos.criaCampos(&janela, caixas);
    // Emptying a radio group means returning to its first option, so a cleared form still has a
    // choice in each group.
    const auto primeira = [](TRadioGroup *r) { return [r] { r->setItemIndex(0); }; };
    // the prices are computed, never typed; the web-shop flag is never locked
    janela.defineCampos({{.widget = campos.edt_Ean},
                         {.widget = campos.edt_Quantidade},
                         {.widget = campos.edt_Percentual},
                         {.widget = campos.edt_Venda, .automatico = true},
                         {.widget = campos.edt_QtdAtacado},
                         {.widget = campos.edt_DescAtacado},
                         {.widget = campos.edt_VendaAtac, .automatico = true},
                         {.widget = campos.Ck_eCommerce, .repousa = false},
                         {.widget = campos.Rd_TipoPreco, .esvazia = primeira(campos.Rd_TipoPreco)},
                         {.widget = campos.Rd_MultDiv, .esvazia = primeira(campos.Rd_MultDiv)},
                         {.widget = campos.Rd_Atacado, .esvazia = primeira(campos.Rd_Atacado)}});
    janela.FormCreate();
    janela.OnExit(campos.edt_Ean, [&janela](QObject *Sender) { janela.RotZer(Sender); });
    janela.OnKeyPress(campos.edt_Quantidade,
                      [&janela](QObject *Sender, QChar &Key) { janela.SoNumerosDecimais(Sender, Key); });
    // Both percentage boxes share one filter; the sender tells it which box is being typed in.
    for (QLineEdit *e : {campos.edt_Percentual, campos.edt_DescAtacado})
        janela.OnKeyPress(e, [&campos](QObject *Sender, QChar &Key) { campos.filtraPercentual(Sender, Key); });
}

void eanDigitado(TCrudPadraoGrid &janela, janelas::Leituras &leituras, CamposEan &campos, QChar &key,
                 const QString &tituloVerificacao,
                 const QString &tituloConsulta)
{
    // Only Enter starts the checks, which run from cheapest to dearest: check digit, grid, then
    // table. A failed check puts the focus back on the code.
    if (key != QChar(13))
        return;
    QLineEdit *ean = campos.edt_Ean;
    if (!campos.codigoConfere())
    {
        janela.Mensagem(QStringLiteral("Dígito Verificador Inválido"), tituloVerificacao);
        // The offer to generate a digit is made only for numbers below LimiteGeraDv: 8888887 gets
        // the question, 8888888 goes straight back to the box.
        if (numeroDe(ean->text()) >= LimiteGeraDv ||
            !janela.Confirma(QStringLiteral("Deseja que o Sistema Gere o DV ?")))
        {
            foca(ean);
            return;
        }
        // The completed code replaces the typed one before the duplicate tests, so they look for
        // the code that will be kept.
        ean->setText(geraDv(ean->text()));
    }
    if (naGrade(*janela.StringGrid, EanCodigo, ean->text()))
    {
        janela.Mensagem(QStringLiteral("Código já Existente"), tituloVerificacao);
        foca(ean);
        return;
    }
    // The wait labels are shown before the query blocks the window. consultaEan turns a database
    // error into text, so the line that hides them is reached in that case too.
    campos.Aguarde(true);
    const QString resposta = consultaEan(leituras, janela.meios().erros, ean->text());
    campos.Aguarde(false);
    // Just one answer lets the code through; an existing code and a database error are both shown
    // as received.
    if (resposta != u"EAN Não Encontrado")
    {
        janela.Mensagem(resposta, tituloConsulta);
        foca(ean);
    }
}

void teclaEcommerce(TCrudPadraoGrid &janela, QChar &key)
{
    if (key == QChar(27))
    {
        // The key is nulled before the question, so it is already used up when the window closes
        // or saves.
        key = QChar();
        if (janela.Confirma(QStringLiteral("Deseja Abandonar ?")))
            janela.close();
    }
    else if (key == QChar(13))
    {
        key = QChar();
        if (janela.Confirma(QStringLiteral("Deseja Gravar ?")))
            janela.salva();
    }
}

void montaEditorFornec(TCrudPadraoGrid &janela, const janelas::Meios &meios, CamposFornec &campos)
{
    // The boxes are created first because defineCampos needs their pointers; their layout joins
    // the window in montaEditor.
    QGridLayout *caixas = campos.criaCampos(&janela);
    // the name comes from the registry, never typed
    janela.defineCampos({{.widget = campos.edt_CnpjFab},
                         {.widget = campos.edt_RazaoFab, .automatico = true},
                         {.widget = campos.edt_CodForn, .limite = 18},
                         {.widget = campos.btc_ConsFab, .limpa = false}});
    montaEditor(janela, caixas, montaGradeFornec, QSize(700, 480));
    // The window is the connection's context, so Qt drops the connection when the window is
    // destroyed. meios and campos are held by reference and must remain valid until then.
    QObject::connect(campos.btc_ConsFab, &QPushButton::clicked, &janela,
                     [&janela, &meios, &campos] { consultaFornecedor(janela, meios, campos); });
    janela.FormCreate();
    janela.OnKeyDown(campos.edt_CnpjFab,
                     [&janela, &meios, &campos](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
                     {
                         // F2 does the same as the button and is zeroed as used; other keys keep
                         // the window's general handling.
                         if (Key == Qt::Key_F2)
                         {
                             Key = 0;
                             consultaFornecedor(janela, meios, campos);
                             return;
                         }
                         janela.keydown(Sender, Key, Shift);
                     });
}

void consultaFornecedor(TCrudPadraoGrid &janela, const janelas::Meios &meios, CamposFornec &campos)
{
    // by class name, so that linking the catalog does not pull in the registries' windows
    const auto f = consulta::abrePorNome<FornecedorConsultado>(QStringLiteral("TfrmConsFornec"), &janela, meios);
    if (f.aberta)
    {
        // Closing the look-up without choosing clears number and name together, so a name never
        // stays beside another supplier's number.
        const FornecedorConsultado fornecedor = f.linha.value_or(FornecedorConsultado{});
        campos.edt_CnpjFab->setText(fornecedor.cnpjCpf);
        campos.edt_RazaoFab->setText(fornecedor.razaoSocial);
    }
    TFormBase::EmptyKeyQueue();
    foca(campos.edt_CnpjFab);
}

void cnpjDigitado(TCrudPadraoGrid &janela, CamposFornec &campos, QChar &key)
{
    if (key != QChar(13))
        return;
    std::optional<Fornecedor> f;
    const QString digitos = TFuncGeraisBase::So_NumerosT(campos.edt_CnpjFab->text());
    // A failed step ends here with the boxes unchanged; only a completed query may lead to the
    // "not registered" message.
    if (!janelas::passoBanco(&janela, {.local = QStringLiteral("Checa Cnpj em DataModulo1")},
                             [&] { f = CodigosSql(janela.meios().banco.conexao()).fornecedor(digitos); }))
        return;
    if (!f)
    {
        janela.Mensagem(QStringLiteral("Fonecedor não Cadastrado"), QStringLiteral("Validação CNPJ"));
        // Number and name are cleared together, so no earlier supplier's name remains after a
        // failed search.
        campos.edt_CnpjFab->clear();
        campos.edt_RazaoFab->clear();
        return;
    }
    // The stored number is shown with the mask of its kind, then the focus moves on to the
    // supplier's code.
    campos.edt_CnpjFab->setText(mascaraPorTipo(f->idCnpj, f->tipoId));
    campos.edt_RazaoFab->setText(f->razao);
    TFormBase::EmptyKeyQueue();
    foca(campos.edt_CodForn);
}

bool parNaTabela(TCrudPadraoGrid &janela, const QString &cnpj, const QString &codigo, bool semTexto)
{
    bool existe = false;
    janelas::passoBanco(&janela,
                        {.local = {},
                         .texto = semTexto ? janelas::SemConexao : QStringLiteral("ERRO Acesso ao Banco %1"),
                         .titulo = semTexto ? janelas::TituloConexao : QStringLiteral("Acesso ao Banco de Dados"),
                         .registra = false,
                         .desconecta = false},
                        [&]
                        {
                            // The connection is opened within the step, so its failure is told
                            // with the same message as a failed query.
                            janelas::conecta(&janela);
                            existe = CodigosSql(janela.meios().banco.conexao()).parExiste(cnpj, codigo);
                        });
    return existe;
}
} // namespace codigos
