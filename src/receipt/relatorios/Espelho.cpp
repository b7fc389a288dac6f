/*
 * Supplies store names, store lists, permission checks and note printing to the receipt reports,
 * and the supplier part of the mirror windows. In TEspelhoBase, Enter on the supplier number leads
 * through Testa_Cnpj and consulta to RelatoriosSql::razaoSocial, while F2 or the button fills the
 * same fields from the look-up window. imprime passes a prepared statement to imprimeNota, which
 * adds the header variables from the session. A derived window must call montaFornecedor before
 * ligaFornecedor or any method that touches the supplier controls, since the constructor does not
 * create them.
 */
#include "receipt/relatorios/Espelho.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace receipt::relatorios
{
QString nomeDaLoja(const QString &entrada)
{
    // "01-Centro | Norte" is cut at " |" to "01-Centro", and dropping the three characters of code
    // and hyphen leaves "Centro". An entry without the bar is used whole, and one of three
    // characters or fewer gives an empty name.
    const int barra = entrada.indexOf(QStringLiteral(" |"));
    return (barra < 0 ? entrada : entrada.left(barra)).mid(3).trimmed();
}

QString lojaDoCabecalho(const QStringList &lojasRede)
{
    // Index 0 of the list is not treated as a store, here or in preencheLojas, so the first store
    // is entry 1. A list without one gives an empty name.
    return lojasRede.size() > 1 ? nomeDaLoja(lojasRede[1]) : QString();
}

QLineEdit *novoCampoData(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    TFormBase::setMaxLength(e, 6);
    e->setFixedWidth(110);
    e->setPlaceholderText(QStringLiteral("ddmmaa"));
    return e;
}

void preencheLojas(QComboBox *lista, const SessaoUsuario &sessao, const QStringList &primeiras)
{
    const QStringList &lojasRede = sessao.lojasRede;
    lista->clear();
    lista->addItems(primeiras);
    // The first three characters keep the code and hyphen, so "01-Centro | Norte" is listed as
    // "01-Centro". Callers take the store code back from the first two characters.
    for (int i = 1; i < lojasRede.size(); ++i)
        lista->addItem(lojasRede[i].left(3) + nomeDaLoja(lojasRede[i]));
    // Qt selects the first item when an empty combo box is filled. Setting -1 undoes that, so that
    // a store counts as chosen only after a deliberate pick.
    lista->setCurrentIndex(-1);
}

bool imprimeNota(TFormBase *janela, TDataModule1R &relatorios, const std::function<void(db::DbQuery &)> &prepara,
                 const QString &localErro, const QString &modelo, bool atualiza, const QString &cliente,
                 const QList<std::pair<QString, QString>> &variaveis)
{
    const QString loja = lojaDoCabecalho(janela->sessao().lojasRede);
    // `loja` and `versao` are captured by reference in the callback below, so they have to outlive
    // the whole call to imprimeNoModulo.
    const QString versao = QStringLiteral("V.") + janela->configuracao().versao;
    // the report module left connected after a failed statement, as every print of a note
    return janelas::imprimeNoModulo(janela, relatorios,
                                    {.passo = {.local = localErro, .titulo = QStringLiteral("Impressão da Nota 2")},
                                     .prepara = prepara,
                                     .modelo = modelo,
                                     .atualiza = atualiza,
                                     .tituloModelo = QStringLiteral("Impressão da Nota 3"),
                                     .variaveis = [&](report::Report &rel)
                                     {
                                         rel.setVariable(QStringLiteral("Loja"), loja);
                                         rel.setVariable(QStringLiteral("Cliente"), cliente);
                                         rel.setVariable(QStringLiteral("Versao"), versao);
                                         for (const auto &[nome, valor] : variaveis)
                                             rel.setVariable(nome, valor);
                                     }});
}

bool checaLoja(TFormBase *janela, const QString &codigo)
{
    if (janela->meios().acessos.ChecaUsuLoja(codigo))
        return true;
    janela->Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo,
                     QStringLiteral("Seleção de Loja"));
    return false;
}
} // namespace receipt::relatorios

using namespace receipt::relatorios;

// The member pointers to the controls stay unset until montaFornecedor runs. The report services
// are copied into m_faces because btnConsultaClick passes them on to the supplier window.
TEspelhoBase::TEspelhoBase(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, janelas::semPartes()), m_faces(m)
{
}

// The controls are created under `pai`, which owns them, but they are not placed in a layout. Btc1
// gets neither a caption nor a click handler here.
void TEspelhoBase::montaFornecedor(QWidget *pai)
{
    edt_CnpjFab = new QLineEdit(pai);
    edt_CnpjFab->setObjectName(QStringLiteral("edt_CnpjFab"));
    setMaxLength(edt_CnpjFab, 14);
    edt_CnpjFab->setFixedWidth(150);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"),
                                 QStringLiteral("Consulta fornecedores (F2)"), pai);
    edt_RazaoFab = new QLineEdit(pai);
    edt_RazaoFab->setObjectName(QStringLiteral("edt_RazaoFab"));
    // The name is never typed: it is filled only by Testa_Cnpj or by the look-up window, and so
    // belongs to the number beside it.
    edt_RazaoFab->setEnabled(false);
    edt_RazaoFab->setMinimumWidth(320);
    RdVenda = new TRadioGroup(QString(),
                              {QStringLiteral("0 Preço de Venda na Entrada da Nota"),
                               QStringLiteral("1 Preço de Venda Atual")},
                              pai);
    RdVenda->setItemIndex(0);
    Btc1 = new QPushButton(pai);
    Btc1->setMinimumHeight(34);
    connect(btnConsulta, &QToolButton::clicked, this, &TEspelhoBase::btnConsultaClick);
}

void TEspelhoBase::ligaFornecedor()
{
    OnKeyPress(edt_CnpjFab, &TEspelhoBase::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  // The handler named KeyUp runs on key down, ahead of the window's general
                  // keydown. A key set to zero would count as consumed; edt_CnpjFabKeyUp leaves it
                  // unchanged, so keydown also receives it.
                  edt_CnpjFabKeyUp(s, k, m);
                  if (k != 0)
                      keydown(s, k, m);
              });
}

PrecoEspelho TEspelhoBase::preco() const
{
    // Index 1 alone selects the current price; any other index, including -1 for no choice, means
    // the price at entry.
    return RdVenda->ItemIndex() == 1 ? PrecoEspelho::Atual : PrecoEspelho::NaEntrada;
}

void TEspelhoBase::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // Testa_Cnpj has already shown its own message when it fails. This one follows, and the focus
    // goes back to the field so that the number can be corrected.
    if (!Testa_Cnpj(edt_CnpjFab->text()))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        edt_CnpjFab->setFocus();
    }
}

void TEspelhoBase::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TEspelhoBase::btnConsultaClick()
{
    edt_CnpjFab->clear();
    edt_RazaoFab->clear();
    // A look-up closed without a choice yields an empty record, so both fields end up blank
    // instead of keeping the former supplier. Before `::` the name consulta refers to the
    // namespace, not to the method of this class.
    const FornecedorConsultado f = consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{});
    edt_CnpjFab->setText(f.cnpjCpf);
    edt_RazaoFab->setText(f.razaoSocial);
    EmptyKeyQueue();
    edt_CnpjFab->setFocus();
}

bool TEspelhoBase::consulta(const std::function<void(RelatoriosSql &)> &passo, const QString &tag)
{
    janelas::Banco &banco = meios().banco;
    if (!janelas::conecta(this))
        return false;
    // The message's title comes from the derived window. The step runs before this method returns,
    // which lets Testa_Cnpj collect its result in a local captured by reference.
    janelas::Falha falha = janelas::semConexaoMantida(tag);
    falha.titulo = tituloSemConexao();
    return janelas::passoBanco(this, falha,
                               [&]
                               {
                                   RelatoriosSql sql(banco.conexao());
                                   passo(sql);
                               });
}

bool TEspelhoBase::Testa_Cnpj(const QString &lCnpj)
{
    const QString cnpj = TFuncGerais::ZeroEsquerda(So_Numeros(lCnpj), 14);
    // The field is rewritten with the normalised number, so the user sees the very key that is
    // searched. The old name is cleared first and cannot remain beside a number that was not
    // found.
    edt_CnpjFab->setText(cnpj);
    edt_RazaoFab->clear();
    std::optional<QString> razao;
    const bool leu = consulta([&](RelatoriosSql &s) { razao = s.razaoSocial(cnpj); },
                              QStringLiteral("Busca SQL DataModulo1, Fornec"));
    // Both conditions are needed: `leu` is false when the connection or the statement failed, and
    // `razao` stays empty when no supplier matched. Either way the name is left blank and the
    // answer is false.
    if (leu && razao)
    {
        edt_RazaoFab->setText(*razao);
        return true;
    }
    Mensagem(QStringLiteral("Fornecedor não Cadastrado"), tituloFornecedor());
    return false;
}

bool TEspelhoBase::imprime(const std::function<void(db::DbQuery &)> &prepara, const QString &localErro)
{
    // "Cliente" receives the same first-store name that imprimeNota sets as "Loja".
    return imprimeNota(this, relatorios(), prepara, localErro, QStringLiteral("Rel_NFe_Entrada_3.fr3"), true,
                       lojaDoCabecalho(sessao().lojasRede));
}
