#include "core/Tela_Login.h"

#include "core/AtualizaVersao.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Imagens.h"
#include "core/SessaoLojas.h"
#include "core/VarGlobais.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/PassoBancoMostra.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace
{
const QString MenuPrincipal = QStringLiteral("TFormMenuPrincipal");
const QString Ofertas = QStringLiteral("TfrmOfertas");

// The window and its controls stand on this picture: one rounded card, the program's name on its dark left part,
// a light panel for the controls on the right.
QPixmap fundoLogin(const QSize &size)
{
    QPixmap pm = imagens::cartao(size);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    const int left = size.width() * 40 / 100;
    QPainterPath panel;
    panel.addRoundedRect(QRectF(left, 8, size.width() - left - 8, size.height() - 16), 12, 12);
    p.fillPath(panel, QColor(244, 250, 251));

    const auto text = [&](const QString &t, int pixels, bool bold, const QColor &colour, int top, int height)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(pixels);
        f.setBold(bold);
        // shrink until the text fits the dark part
        while (QFontMetrics(f).horizontalAdvance(t) > left - 16 && f.pixelSize() > 8)
            f.setPixelSize(f.pixelSize() - 1);
        p.setFont(f);
        p.setPen(colour);
        p.drawText(QRect(0, top, left, height), Qt::AlignCenter, t);
    };
    const int h = size.height();
    text(QStringLiteral("VELQUOR"), 32, true, Qt::white, h * 22 / 100, h * 28 / 100);
    text(QStringLiteral("Retaguarda"), 15, false, QColor(214, 240, 240), h * 52 / 100, h * 14 / 100);
    text(QStringLiteral("Versão ") + QString::fromLatin1(VersaoPrograma), 11, false, QColor(170, 210, 214),
         h * 66 / 100, h * 12 / 100);
    return pm;
}

// Shows a window modally: a dialog through the dialog layer, any other window by a loop of its own that ends
// when it is hidden or destroyed.
class HideWatcher : public QObject
{
public:
    explicit HideWatcher(QEventLoop *loop) : m_loop(loop) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop->quit();
        return false;
    }

private:
    QEventLoop *m_loop;
};

void mostraModal(QWidget *w)
{
    if (auto *dialog = qobject_cast<QDialog *>(w))
    {
        ui::execModal(dialog);
        return;
    }
    QEventLoop loop;
    HideWatcher watcher(&loop);
    QPointer<QWidget> guard(w);
    w->installEventFilter(&watcher);
    QObject::connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
    w->setWindowModality(Qt::ApplicationModal);
    w->show();
    loop.exec();
    if (guard)
        guard->removeEventFilter(&watcher);
}

// retConfigSistema: records "path | id | folder *"; the picture path is the first field of the last record.
QString caminhoImagem(const QString &text)
{
    QString last;
    for (const QString &rec : text.split(u'*'))
        if (!rec.trimmed().isEmpty())
            last = rec;
    return last.section(QStringLiteral(" | "), 0, 0).trimmed();
}
} // namespace

TTelaLogin::TTelaLogin(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    Ping = [this](const QString &address)
    {
        bool ok = false;
        const quint16 port = meios().banco.porta().toUShort(&ok);
        return TFuncGerais::Ping(address, 6, 16, ok ? port : quint16(5432));
    };
    EncerraAplicacao = [] { QCoreApplication::quit(); };
    setupUi();
    connect(btnLogin, &QPushButton::clicked, this, &TTelaLogin::btnLoginClick);
    connect(btnSairA, &QPushButton::clicked, this, &TTelaLogin::btnSairAClick);
    FormCreate();
    // Enter in the password logs in at once, instead of only moving on to the button.
    OnKeyDown(edtSenha,
              [this](QObject *sender, int &key, Qt::KeyboardModifiers shift)
              {
                  if (key == Qt::Key_Return || key == Qt::Key_Enter)
                  {
                      key = 0;
                      btnLoginClick();
                  }
                  else
                      keydown(sender, key, shift);
              });
}

// Out of line: the update's class is only declared in the header.
TTelaLogin::~TTelaLogin() = default;

void TTelaLogin::setupUi()
{
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(470, 179);

    Img1 = new QLabel(this);
    Img1->setGeometry(rect());
    Img1->setScaledContents(true);
    Img1->setPixmap(fundoLogin(size()));

    edtUsuario = new QLineEdit(this);
    edtUsuario->setPlaceholderText(QStringLiteral("Usuário"));
    edtSenha = new QLineEdit(this);
    edtSenha->setPlaceholderText(QStringLiteral("Senha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    btnLogin = new QPushButton(QStringLiteral("Login"), this);
    btnLogin->setDefault(true);
    btnSairA = new QPushButton(QStringLiteral("Sair"), this);
    btnSairA->setAutoDefault(false);

    lblAguarde = new QLabel(this);
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSize(10);
    f.setBold(true);
    lblAguarde->setFont(f);
    QPalette pal = lblAguarde->palette();
    pal.setColor(QPalette::WindowText, QColor(128, 0, 128));
    lblAguarde->setPalette(pal);
    lblAguarde->setWordWrap(true);
    lblAguarde->setAlignment(Qt::AlignCenter);
    lblAguarde->hide();
    QSizePolicy keep = lblAguarde->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lblAguarde->setSizePolicy(keep);
    // Two lines always, so the fields above stay where they are whatever the label says.
    lblAguarde->setFixedHeight(QFontMetrics(f).lineSpacing() * 2 + 2);

    // The controls stand on the card of the picture.
    auto *card = new QVBoxLayout;
    card->setSpacing(8);
    card->addStretch();
    card->addWidget(edtUsuario);
    card->addWidget(edtSenha);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnLogin);
    buttons->addWidget(btnSairA);
    card->addLayout(buttons);
    card->addWidget(lblAguarde);
    card->addStretch();

    auto *outer = new QHBoxLayout(this);
    outer->setContentsMargins(width() * 40 / 100 + 14, 12, 22, 12);
    outer->addLayout(card);
}

TAtualizaVersao &TTelaLogin::Atualizacao()
{
    if (!m_atualizacao)
        m_atualizacao = std::make_unique<TAtualizaVersao>(this, m_faces.leituras, lblAguarde);
    return *m_atualizacao;
}

void TTelaLogin::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void TTelaLogin::FormShow()
{
    sessao().fusoHorario = QStringLiteral("-03:00");
    configuracao().dirExe = programdir::path();
    meios().banco.LeIniFile(configuracao().dirExe);
    for (QWidget *w : {static_cast<QWidget *>(edtUsuario), static_cast<QWidget *>(edtSenha),
                       static_cast<QWidget *>(btnLogin), static_cast<QWidget *>(btnSairA)})
        w->setVisible(true);
    edtUsuario->setFocus();
}

void TTelaLogin::btnSairAClick()
{
    EncerraAplicacao();
}

QString TTelaLogin::completaZerosEsquerda(const QString &text, int width)
{
    return TFuncGerais::completaZerosEsquerda(text, width);
}

void TTelaLogin::aguarde(const QString &text)
{
    lblAguarde->setText(text);
    lblAguarde->setVisible(!text.isEmpty());
    lblAguarde->repaint();
}

bool TTelaLogin::servidorResponde()
{
    // Addresses with fewer than five digits are names: the name itself is measured.
    const QString digitos = TFuncGerais::So_NumerosT(configuracao().servidorBanco);
    const QString alvo = digitos.size() < 5 ? configuracao().servidorBanco : digitos;
    if (alvo.size() < 6)
        return false;
    return Ping(configuracao().servidorBanco);
}

void TTelaLogin::btnLoginClick()
{
    sessao().componentes.clear();
    sessao().pastaVersao.clear();
    aguarde(QStringLiteral("Conectando Servidor Remoto, Aguarde..."));

    if (!servidorResponde())
    {
        const bool again = Confirma(QStringLiteral("Sem conexão c/Banco de Dados. Tenta Novamente ?"));
        aguarde({});
        if (!again)
            return;
    }
    if (!janelas::conecta(this))
    {
        ui::showMessage(QStringLiteral("Não foi possível Conectar ao Banco de Dados"), {}, ui::MsgKind::Plain, this);
        aguarde({});
        return;
    }
    if (!validaUsuario())
        return;

    avisaOfertas();
    m_faces.leituras.BuscaProdMarcas();

    pPastaAtu = login::pastaAtualizacao(m_faces.leituras);

    mostraMenu();
}

bool TTelaLogin::validaUsuario()
{
    const janelas::Meios &m = m_faces;
    sessao().nomesProduto.clear();
    sessao().marcas.clear();
    sessao().autorizaPagto = QStringLiteral(" ");
    login::leParametros(m.leituras);

    const QString usuario = edtUsuario->text().trimmed();
    const QString senha = edtSenha->text().trimmed();
    login::Entrada entrada;
    // an untitled box, not logged; disconnected so the next try reconnects
    const janelas::Mostra caixa = [this](const QString &texto, const QString &)
    { ui::showMessage(texto, {}, ui::MsgKind::Plain, this); };
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"),
                               .titulo = {},
                               .depois = [this] { aguarde({}); },
                               .registra = false};
    if (!janelas::passoBanco(m, caixa, falha, [&] { entrada = login::entra(m.banco, usuario, senha); }))
        return false;
    const QString &guardada = entrada.guardada;

    const auto recusa = [this](const QString &text)
    {
        ui::showMessage(text, {}, ui::MsgKind::Plain, this);
        lblAguarde->hide();
        edtUsuario->setFocus();
        return false;
    };
    if (entrada.usuario.trimmed().isEmpty())
        return recusa(QStringLiteral("Usuário ou senha digitados incorretamente ou usuário não existe."));
    const sessaolojas::Lida s = sessaolojas::le(entrada.lojas, entrada.usuario);
    if (s.lojas.isEmpty())
        return recusa(QStringLiteral("Usuário não está vinculado a nenhuma Loja"));
    // An old unsalted hash is replaced by the new form now that the password is known to be right; a failure here
    // leaves the old one, which still works.
    if (senhausuario::antiga(guardada))
        janelas::passoBanco(
            m, caixa, {.local = QStringLiteral("Login: nova forma da senha"), .desconecta = false, .avisa = false},
            [&] { login::refazSenha(m.banco, usuario, senhausuario::gera(senha), guardada); });

    // The logged-in state, filled once the login is known to be good.
    sessaolojas::poe(sessao(), s);
    sessao().idUsuario = s.idUsuario;
    sessao().nomeUsuario = s.nome;
    sessao().login = s.login;
    sessao().tipoUsuario = s.tipo;
    sessao().idLoja = s.idLoja;
    m_caminhoImagem = caminhoImagem(entrada.config);

    login::lePerfil(m.leituras, sessao().idUsuario);
    return true;
}

int TTelaLogin::contaOfertas(login::Ofertas ofertas, const QString &hoje)
{
    if (!janelas::conecta(this))
        return 0;
    int itens = 0;
    const auto falha = [this](const db::DbError &e)
    {
        // the count's statement that fails: the connection notice, then the module's text
        if (modulo::falhaModulo(e))
            return janelas::Falha{.local = {},
                                  .texto = janelas::SemConexao,
                                  .titulo = janelas::TituloConexao,
                                  .tituloDetalhe = QString(),
                                  .registra = false,
                                  .desconecta = false};
        return janelas::Falha{.local = {},
                              .texto = QStringLiteral("%1"),
                              .titulo = QStringLiteral("Erro Lendo Tabela"),
                              .depois = [this]
                              { Mensagem(QStringLiteral("Erro de Leitura Cheque a Internet/Firewall, por Favor")); },
                              .registra = false,
                              .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(
            this, falha, [&] { itens = login::contaOfertas(meios().banco, m_faces.leituras, ofertas, hoje); }))
        return 0;
    return itens;
}

void TTelaLogin::avisaOfertas()
{
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const int entrando = contaOfertas(login::Ofertas::Entrando, hoje);
    if (entrando > 0)
    {
        Mensagem(QStringLiteral("Atenção: ") + QString::number(entrando) +
                 QStringLiteral(" Produtos entrando em Oferta"));
        abreOfertas(QStringLiteral("E"), entrando);
    }
    const int saindo = contaOfertas(login::Ofertas::Saindo, hoje);
    if (saindo > 0)
    {
        Mensagem(QStringLiteral("Atenção: ") + QString::number(saindo) + QStringLiteral(" Produtos Saindo de Oferta"));
        abreOfertas(QStringLiteral("S"), saindo);
    }
}

void TTelaLogin::abreOfertas(const QString &tipo, int itens)
{
    // The offers window belongs to the pricing area; without it the warning alone stands.
    const auto cls = forms::findClass(Ofertas);
    if (!cls)
        return;
    QPointer<QWidget> w = cls->create(this, m_faces);
    if (tipo == u"S")
        if (auto *cabecalho = w->findChild<QLabel *>(QStringLiteral("lblCabecalho")))
            cabecalho->setText(QStringLiteral("Itens Saindo de Oferta Hoje"));
    if (auto *ofertas = janelas::como<janelas::IOfertas>(w))
        ofertas->defineOfertas(tipo, itens);
    try
    {
        mostraModal(w);
    }
    catch (...)
    {
        delete w.data();
        throw;
    }
    delete w.data();
}

void TTelaLogin::preparaMenu(QWidget *menu, const QString &caminho)
{
    if (auto *m = janelas::como<janelas::IMenuPrincipal>(menu))
        m->CarregaImagem(caminho);
}

void TTelaLogin::mostraMenu()
{
    if (!FormMenuPrincipal)
    {
        if (const auto cls = forms::findClass(MenuPrincipal))
            FormMenuPrincipal = cls->create(this, m_faces);
        else
            ui::showMessage(QStringLiteral("Classe / Form não Registrado !"));
    }
    const auto libera = [this]
    {
        delete FormMenuPrincipal.data();
        FormMenuPrincipal = nullptr;
    };
    try
    {
        if (FormMenuPrincipal)
            preparaMenu(FormMenuPrincipal, m_caminhoImagem);

        switch (Atualizacao().Verifica(pPastaAtu))
        {
        case TAtualizaVersao::Resultado::Iniciada:
            libera();
            EncerraAplicacao();
            return;
        case TAtualizaVersao::Resultado::Interrompida:
            libera();
            return;
        case TAtualizaVersao::Resultado::SemAtualizacao:
            break;
        }
        // What the replacing start left behind.
        QFile::remove(configuracao().dirExe + TAtualizaVersao::ProgramaNovo);

        if (!FormMenuPrincipal)
        {
            aguarde({});
            return;
        }
        if (auto *m = janelas::como<janelas::IMenuPrincipal>(FormMenuPrincipal))
            m->MostraUsuario(edtUsuario->text());
        hide();
        mostraModal(FormMenuPrincipal);
    }
    catch (...)
    {
        libera();
        throw;
    }
    libera();
    // Closing the main menu ends the program.
    EncerraAplicacao();
}
