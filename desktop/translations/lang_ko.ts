<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ko_KR" sourcelanguage="zh_CN">
<context>
    <name>BoardDrop</name>
    <message>
        <source>这台设备还没有配置文件，操作无法放置。请先用“+”创建配置文件，再拖入操作。</source>
        <translation>이 장치에는 아직 프로필이 없어 작업을 배치할 수 없습니다. 먼저 “+”로 프로필을 만든 다음 작업을 다시 끌어다 놓으세요.</translation>
    </message>
    <message>
        <source>操作未能保存到此按键，请重试。</source>
        <translation>이 버튼에 작업을 저장하지 못했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>文件夹键和文件夹的返回键保留自己的操作，不能被替换。</source>
        <translation>폴더 키와 폴더의 뒤로 키는 자신의 작업을 유지하므로 바꿀 수 없습니다.</translation>
    </message>
    <message>
        <source>这是一个按键：旋钮的操作不能放在这里。</source>
        <translation>이것은 키입니다. 노브의 작업은 여기에 놓을 수 없습니다.</translation>
    </message>
    <message>
        <source>这是一个旋钮：按键的操作不能放在这里。</source>
        <translation>이것은 노브입니다. 키의 작업은 여기에 놓을 수 없습니다.</translation>
    </message>
    <message>
        <source>这个操作属于另一种控件，不能放在这里。</source>
        <translation>이 작업은 다른 종류의 컨트롤용이므로 여기에 놓을 수 없습니다.</translation>
    </message>
    <message>
        <source>这个操作不能放进多项操作。</source>
        <translation>이 작업은 멀티 액션에 넣을 수 없습니다.</translation>
    </message>
    <message>
        <source>这台设备不支持这个操作。</source>
        <translation>이 장치는 이 작업을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>只能在同一个配置文件中交换操作。</source>
        <translation>작업은 같은 프로필 안에서만 서로 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>多项操作中的操作只能在同一个多项操作中交换。</source>
        <translation>멀티 액션의 작업은 해당 멀티 액션 안에서만 서로 바꿀 수 있습니다.</translation>
    </message>
    <message>
        <source>操作所需的文件未能复制，此按键保持不变。请确认磁盘有可用空间。</source>
        <translation>작업에 필요한 파일을 복사하지 못해 이 키는 바뀌지 않았습니다. 디스크에 여유 공간이 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>这里没有可以编辑的操作，未做任何更改。</source>
        <translation>여기에는 편집할 작업이 없으며 아무것도 바뀌지 않았습니다.</translation>
    </message>
</context>
<context>
    <name>DeckInUseNotice</name>
    <message>
        <source>已被其他应用程序使用</source>
        <translation>다른 애플리케이션에서 사용 중</translation>
    </message>
    <message>
        <source>已连接的设备正被其他应用程序使用，该应用程序退出后即在此连接</source>
        <translation>연결된 장치를 다른 애플리케이션에서 사용 중입니다. 해당 애플리케이션이 종료되면 여기에 연결됩니다.</translation>
    </message>
</context>
<context>
    <name>ActionDelayEditorClass</name>
    <message>
        <source>延迟：</source>
        <translation>지연:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
</context>
<context>
    <name>ActionRingGuide</name>
    <message>
        <source>唤醒预设弹窗</source>
        <translation>프로필 팝업 열기</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>只需要按下视窗按钮，即可显示唤醒预设弹窗。</source>
        <translation>보기 버튼을 누르기만 하면 프로필 팝업이 표시됩니다.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>使用光标选择您想要执行的操作，并点击它，就可切换预设文件。</source>
        <translation>커서로 원하는 작업을 선택하고 클릭하면 프로필이 전환됩니다.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>AiAgentStateSyncDialog</name>
    <message>
        <source>是否启用 Agent 状态同步？</source>
        <translation>Agent 상태 동기화를 활성화하시겠습니까?</translation>
    </message>
    <message>
        <source>激活此功能，需开启 Agent 状态同步</source>
        <translation>이 기능을 사용하려면 Agent 상태 동기화를 켜야 합니다</translation>
    </message>
    <message>
        <source>将 AI 工具的会话状态同步至支持的设备，方便你在设备上查看。
后续可在设置中开关此功能。</source>
        <translation>AI 도구의 세션 상태를 지원되는 장치에 동기화하여 장치에서 확인할 수 있습니다.
이 기능은 나중에 설정에서 켜거나 끌 수 있습니다.</translation>
    </message>
    <message>
        <source>启用后</source>
        <translation>활성화하면</translation>
    </message>
    <message>
        <source>读取会话信息，仅用于设备展示</source>
        <translation>세션 정보는 장치 표시용으로만 읽습니다</translation>
    </message>
    <message>
        <source>所有数据均在本机处理，不会上传至服务器</source>
        <translation>모든 데이터는 이 컴퓨터에서 처리되며 서버에 업로드되지 않습니다</translation>
    </message>
    <message>
        <source>暂不开启</source>
        <translation>나중에</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>我已阅读并同意 </source>
        <translation>다음을 읽고 동의합니다: </translation>
    </message>
    <message>
        <source>《Tavelo Studio 隐私政策》</source>
        <translation>Tavelo Studio 개인정보 처리방침</translation>
    </message>
</context>
<context>
    <name>ApplicationWidget</name>
    <message>
        <source>选择应用程序</source>
        <translation>애플리케이션 선택</translation>
    </message>
</context>
<context>
    <name>AudioMixer</name>
    <message>
        <source>类型：</source>
        <translation>유형:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>조정</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>模式：</source>
        <translation>모드:</translation>
    </message>
    <message>
        <source>静音/取消静音</source>
        <translation>음소거 / 음소거 해제</translation>
    </message>
    <message>
        <source>按下将麦克风静音</source>
        <translation>누르면 마이크 음소거</translation>
    </message>
    <message>
        <source>按下开始讲话</source>
        <translation>누르면 말하기</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>볼륨:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>조정 단위:</translation>
    </message>
</context>
<context>
    <name>AudioMixerVolume</name>
    <message>
        <source>来源：</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>조정 단위:</translation>
    </message>
</context>
<context>
    <name>BaseDialog</name>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
</context>
<context>
    <name>BaseEditor</name>
    <message>
        <source>该插件已下架</source>
        <translation>이 플러그인은 더 이상 제공되지 않습니다</translation>
    </message>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>네트워크 오류입니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>이미지 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
    <message>
        <source>图片不符规格，请使用：≤%1像素，≤%2KB</source>
        <translation>이미지가 규격에 맞지 않습니다. ≤%1픽셀, ≤%2KB 이미지를 사용하세요</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>이 GIF는 너무 커서 열 수 없습니다. 더 작거나 프레임 수가 적은 이미지를 선택하세요.</translation>
    </message>
</context>
<context>
    <name>BaseEditorClass</name>
    <message>
        <source>：</source>
        <translation>:</translation>
    </message>
    <message>
        <source>此动作缺少插件</source>
        <translation>이 액션에 필요한 플러그인이 없습니다</translation>
    </message>
    <message>
        <source>马上查看</source>
        <translation>지금 확인</translation>
    </message>
    <message>
        <source>标题：</source>
        <translation>제목:</translation>
    </message>
    <message>
        <source>请输入标题</source>
        <translation>제목을 입력하세요</translation>
    </message>
    <message>
        <source>该设备不支持此插件</source>
        <translation>이 장치는 이 플러그인을 지원하지 않습니다</translation>
    </message>
</context>
<context>
    <name>BaseWidget</name>
    <message>
        <source>退出</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>为%1添加预设文件</source>
        <translation>%1에 프로필 추가</translation>
    </message>
</context>
<context>
    <name>BluetoothGuideDlg</name>
    <message>
        <source>如何连接设备</source>
        <translation>기기 연결 방법</translation>
    </message>
    <message>
        <source>添加蓝牙设备 &gt;</source>
        <translation>BT 추가 &gt;</translation>
    </message>
    <message>
        <source>在电脑蓝牙打开状态下：&lt;br/&gt;&lt;b&gt;Step1：&lt;/b&gt;打开设备的开关；&lt;br/&gt;&lt;b&gt;Step2：&lt;/b&gt;长按设备“蓝牙切换键”，设备背面的指示灯开始快速闪烁，&lt;br/&gt;设备进入配对状态；</source>
        <translation>컴퓨터의 블루투스가 켜진 상태에서:&lt;br/&gt;&lt;b&gt;Step1:&lt;/b&gt; 기기의 전원을 켭니다;&lt;br/&gt;&lt;b&gt;Step2:&lt;/b&gt; 기기의 블루투스 전환 키를 길게 눌러 뒷면 표시등이 빠르게 깜박이면&lt;br/&gt;기기가 페어링 모드로 들어갑니다;</translation>
    </message>
    <message>
        <source>1.打开系统设置，然后点击蓝牙。&lt;br/&gt;2.在设备列表中选择要连接的设备并点击连接。&lt;br/&gt;3.按照屏幕说明完成配对。</source>
        <translation>1.시스템 설정을 열고 블루투스를 클릭합니다.&lt;br/&gt;2.기기 목록에서 연결할 기기를 선택하고 연결을 클릭합니다.&lt;br/&gt;3.화면 안내에 따라 페어링을 완료합니다.</translation>
    </message>
</context>
<context>
    <name>Chapter</name>
    <message>
        <source>名称：</source>
        <translation>이름:</translation>
    </message>
    <message>
        <source>插入自定义标记名称...</source>
        <translation>사용자 지정 마커 이름 입력...</translation>
    </message>
    <message>
        <source>自动编号：</source>
        <translation>자동 번호 매기기:</translation>
    </message>
    <message>
        <source>需要OBS Studio 30.2.0或更新版本。请升级OBS Studio。</source>
        <translation>OBS Studio 30.2.0 이상이 필요합니다. OBS Studio를 업그레이드하세요.</translation>
    </message>
    <message>
        <source>录制格式&quot;%1&quot;可能不支持章节标记。请在OBS Studio录制输出设置中选择&quot;Hybrid MP4&quot;</source>
        <translation>녹화 형식 &quot;%1&quot;은(는) 챕터 마커를 지원하지 않을 수 있습니다. OBS Studio 녹화 출력 설정에서 &quot;Hybrid MP4&quot;를 선택하세요.</translation>
    </message>
    <message>
        <source>如需添加标记，请先开始录制。</source>
        <translation>마커를 추가하려면 먼저 녹화를 시작하세요.</translation>
    </message>
</context>
<context>
    <name>ConfirmDialogImpl</name>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>当前电脑蓝牙未打开，请开启蓝牙。</source>
        <translation>이 컴퓨터의 Bluetooth가 꺼져 있습니다. Bluetooth를 켜 주세요.</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>确定是否删除该预设文件？</source>
        <translation>이 프로필을 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>版本升级</source>
        <translation>버전 업그레이드</translation>
    </message>
    <message>
        <source>有了新版本，快去更新吧~</source>
        <translation>새 버전이 있습니다. 지금 업데이트하세요!</translation>
    </message>
    <message>
        <source>加载失败</source>
        <translation>불러오기 실패</translation>
    </message>
    <message>
        <source>退出并重新打开</source>
        <translation>종료 후 다시 열기</translation>
    </message>
</context>
<context>
    <name>CopyTextLabel</name>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
</context>
<context>
    <name>CreateCompenent</name>
    <message>
        <source>创建</source>
        <translation>만들기</translation>
    </message>
</context>
<context>
    <name>CreateWidget</name>
    <message>
        <source>创建默认预设文件</source>
        <translation>기본 프로필 만들기</translation>
    </message>
    <message>
        <source>为%1创建空白预设文件</source>
        <translation>%1용 빈 프로필 만들기</translation>
    </message>
</context>
<context>
    <name>CustomIconWidget</name>
    <message>
        <source>修改图标</source>
        <translation>아이콘 변경</translation>
    </message>
    <message>
        <source>图标预览</source>
        <translation>아이콘 미리 보기</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>다시 업로드</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>图像</source>
        <translation>이미지</translation>
    </message>
</context>
<context>
    <name>CustomMenu</name>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>&apos;</source>
        <translation>&apos;</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>,</source>
        <translation>,</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
</context>
<context>
    <name>DInfoHelper</name>
    <message>
        <source>拖动插件到这…</source>
        <translation>여기로 플러그인을 드래그…</translation>
    </message>
    <message>
        <source>插件不支持</source>
        <translation>지원되지 않는 플러그인</translation>
    </message>
    <message>
        <source>插件丢失</source>
        <translation>플러그인 없음</translation>
    </message>
</context>
<context>
    <name>DeckBoard</name>
    <message>
        <source>Frame</source>
        <translation>Frame</translation>
    </message>
</context>
<context>
    <name>DeviceControlItem</name>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>DialBoard</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>DialComboGuideDialog</name>
    <message>
        <source>组合操作引导</source>
        <translation>조합 작업 가이드</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>添加并配置组合操作功能</source>
        <translation>조합 작업 추가 및 설정</translation>
    </message>
    <message>
        <source>打开 Tavelo Studio，把「组合操作」插件拖到 Dial 空白按键，绑定 CW（顺时针）、CCW（逆时针）对应的功能。</source>
        <translation>Tavelo Studio를 열고 「조합 작업」 플러그인을 Dial의 빈 키로 드래그한 다음 CW(시계 방향)와 CCW(반시계 방향)에 해당하는 기능을 지정하세요.</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>硬件触发组合操作</source>
        <translation>하드웨어로 조합 작업 실행</translation>
    </message>
    <message>
        <source>长按已绑定的按键，同时顺时针转旋钮触发「CW 热键」，逆时针转触发「CCW 热键」。</source>
        <translation>지정된 키를 길게 누른 채 노브를 시계 방향으로 돌리면 「CW 단축키」, 반시계 방향으로 돌리면 「CCW 단축키」가 실행됩니다.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>DialDevice</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>DialLabelWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>拖动插件到这…</source>
        <translation>여기로 플러그인을 드래그…</translation>
    </message>
</context>
<context>
    <name>DialSystemHotkeyEditor</name>
    <message>
        <source>按/轻按：</source>
        <translation>누르기/탭:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>회전 CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>회전 CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>누른 채 회전 CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>누른 채 회전 CCW:</translation>
    </message>
</context>
<context>
    <name>EditTextDialog</name>
    <message>
        <source>保存您的预设文件</source>
        <translation>프로필 저장</translation>
    </message>
    <message>
        <source>最多不可超过20个字符，已超出限定字数</source>
        <translation>최대 20자까지 입력할 수 있습니다. 글자 수 제한을 초과했습니다</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>Error</name>
    <message>
        <source>网络异常，请稍后重试</source>
        <translation>네트워크 오류입니다. 잠시 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>用户名或密码错误</source>
        <translation>사용자 이름 또는 비밀번호가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>验证码不正确</source>
        <translation>인증 코드가 올바르지 않습니다</translation>
    </message>
    <message>
        <source>您的邮箱未被注册过，请先注册</source>
        <translation>등록되지 않은 이메일입니다. 먼저 가입하세요</translation>
    </message>
    <message>
        <source>您的手机号码未被注册过，请先注册</source>
        <translation>등록되지 않은 휴대폰 번호입니다. 먼저 가입하세요</translation>
    </message>
    <message>
        <source>您的手机号码已被注册过</source>
        <translation>이미 등록된 휴대폰 번호입니다</translation>
    </message>
    <message>
        <source>您的邮箱已被注册过</source>
        <translation>이미 등록된 이메일입니다</translation>
    </message>
    <message>
        <source>手机号格式不正确，请输入11位手机号</source>
        <translation>휴대폰 번호 형식이 올바르지 않습니다. 11자리 번호를 입력하세요</translation>
    </message>
    <message>
        <source>邮箱格式输入不正确</source>
        <translation>이메일 형식이 올바르지 않습니다</translation>
    </message>
    <message>
        <source>验证码格式不对,请输入6位数的验证码</source>
        <translation>인증 코드 형식이 올바르지 않습니다. 6자리 인증 코드를 입력하세요</translation>
    </message>
    <message>
        <source>密码格式输入错误，要求为：英文字母、数字、字符组合</source>
        <translation>비밀번호 형식이 올바르지 않습니다. 영문자, 숫자, 기호를 조합하세요</translation>
    </message>
    <message>
        <source>未知错误码: %1</source>
        <translation>알 수 없는 오류 코드: %1</translation>
    </message>
</context>
<context>
    <name>Filter</name>
    <message>
        <source>来源：</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>过滤器：</source>
        <translation>필터:</translation>
    </message>
</context>
<context>
    <name>FontEditorClass</name>
    <message>
        <source>FontEditor</source>
        <translation>FontEditor</translation>
    </message>
    <message>
        <source>显示标题</source>
        <translation>제목 표시</translation>
    </message>
    <message>
        <source>底部对齐</source>
        <translation>아래쪽 정렬</translation>
    </message>
    <message>
        <source>居中对齐</source>
        <translation>가운데 정렬</translation>
    </message>
    <message>
        <source>顶部对齐</source>
        <translation>위쪽 정렬</translation>
    </message>
</context>
<context>
    <name>GuideDialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
</context>
<context>
    <name>IconLibraryWindow</name>
    <message>
        <source>删除图标包</source>
        <translation>아이콘 팩 삭제</translation>
    </message>
    <message>
        <source>确定要删除图标包“%1”吗？</source>
        <translation>아이콘 팩 &quot;%1&quot;을(를) 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>图标库</source>
        <translation>아이콘 라이브러리</translation>
    </message>
    <message>
        <source>搜索图标</source>
        <translation>아이콘 검색</translation>
    </message>
    <message>
        <source>正在加载图标</source>
        <translation>아이콘 불러오는 중</translation>
    </message>
    <message>
        <source>未找到内容</source>
        <translation>결과 없음</translation>
    </message>
    <message>
        <source>获取图标包</source>
        <translation>아이콘 팩 받기</translation>
    </message>
</context>
<context>
    <name>InputDialogImpl</name>
    <message>
        <source>重命名你的预设文件</source>
        <translation>프로필 이름 바꾸기</translation>
    </message>
    <message>
        <source>保存您的预设文件</source>
        <translation>프로필 저장</translation>
    </message>
    <message>
        <source>请输入预设名</source>
        <translation>프로필 이름을 입력하세요</translation>
    </message>
    <message>
        <source>最多不可超过40个字符，已超出限定字数</source>
        <translation>최대 40자까지 입력할 수 있습니다. 글자 수 제한을 초과했습니다</translation>
    </message>
</context>
<context>
    <name>ItemBeanButtonEditor</name>
    <message>
        <source>双击可换图标，支持多种格式</source>
        <translation>두 번 클릭하여 아이콘 변경 (다양한 형식 지원)</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>아이콘</translation>
    </message>
    <message>
        <source>选择本地文件</source>
        <translation>로컬 파일 선택</translation>
    </message>
    <message>
        <source>打开图标库</source>
        <translation>아이콘 라이브러리 열기</translation>
    </message>
    <message>
        <source>重置为默认</source>
        <translation>기본값으로 재설정</translation>
    </message>
</context>
<context>
    <name>ItemBeanClass</name>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>ItemBeanView</name>
    <message>
        <source>ItemBean</source>
        <translation>ItemBean</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>移至文件夹</source>
        <translation>폴더로 이동</translation>
    </message>
    <message>
        <source>移至多项操作</source>
        <translation>멀티 액션으로 이동</translation>
    </message>
</context>
<context>
    <name>KevraKeyWidget</name>
    <message>
        <source>KevraKey</source>
        <translation>KevraKey</translation>
    </message>
</context>
<context>
    <name>KevraRingWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>TX1</source>
        <translation>TX1</translation>
    </message>
    <message>
        <source>TX2</source>
        <translation>TX2</translation>
    </message>
</context>
<context>
    <name>KevraTalkWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>LumoraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>灯：</source>
        <translation>조명:</translation>
    </message>
    <message>
        <source>值：</source>
        <translation>값:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>밝기:</translation>
    </message>
    <message>
        <source>色温：</source>
        <translation>색온도:</translation>
    </message>
    <message>
        <source>步长：</source>
        <translation>단계:</translation>
    </message>
    <message>
        <source>颜色：</source>
        <translation>색상:</translation>
    </message>
    <message>
        <source>光效：</source>
        <translation>효과:</translation>
    </message>
    <message>
        <source>Group:</source>
        <translation>그룹:</translation>
    </message>
    <message>
        <source>Light:</source>
        <translation>조명:</translation>
    </message>
</context>
<context>
    <name>MediaSource</name>
    <message>
        <source>来源：</source>
        <translation>소스:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>동작:</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>재생/일시 정지</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>재생/정지</translation>
    </message>
    <message>
        <source>播放/从头播放</source>
        <translation>재생 / 처음부터 재생</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>媒体播放时间显示</source>
        <translation>미디어 재생 시간 표시</translation>
    </message>
    <message>
        <source>播放时：</source>
        <translation>재생 중:</translation>
    </message>
    <message>
        <source>仅显示来源名称</source>
        <translation>소스 이름만 표시</translation>
    </message>
    <message>
        <source>显示正计时</source>
        <translation>경과 시간 표시</translation>
    </message>
    <message>
        <source>显示倒计时</source>
        <translation>남은 시간 표시</translation>
    </message>
</context>
<context>
    <name>MenuItemWidget</name>
    <message>
        <source>已连接</source>
        <translation>연결됨</translation>
    </message>
</context>
<context>
    <name>MultiActionListWidget</name>
    <message>
        <source>Copy</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>从右侧拖一个操作并将其放在此处。</source>
        <translation>오른쪽에서 액션을 드래그하여 여기에 놓으세요.</translation>
    </message>
</context>
<context>
    <name>MultiAndChildActionEditorClass</name>
    <message>
        <source>内容：</source>
        <translation>내용:</translation>
    </message>
    <message>
        <source>个操作</source>
        <translation>개 액션</translation>
    </message>
</context>
<context>
    <name>NaviGotoEditor</name>
    <message>
        <source>页码：</source>
        <translation>페이지:</translation>
    </message>
</context>
<context>
    <name>NaviSwitchEditor</name>
    <message>
        <source>配置文件：</source>
        <translation>프로필:</translation>
    </message>
</context>
<context>
    <name>OpenAccessibilityWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>단축키 기능을 사용하려면 Tavelo Studio에 손쉬운 사용 접근 권한이 필요합니다.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>시스템 환경설정 열기</translation>
    </message>
</context>
<context>
    <name>PathActionEditor</name>
    <message>
        <source>应用/文件：</source>
        <translation>앱/파일:</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenu</name>
    <message>
        <source>玩法设置</source>
        <translation>빠른 설정</translation>
    </message>
</context>
<context>
    <name>PlaySettingsMenuV2</name>
    <message>
        <source>玩法设置</source>
        <translation>빠른 설정</translation>
    </message>
</context>
<context>
    <name>PluginJsManager</name>
    <message>
        <source>Select File</source>
        <translation>파일 선택</translation>
    </message>
</context>
<context>
    <name>PluginListTab</name>
    <message>
        <source>按键</source>
        <translation>키</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>노브</translation>
    </message>
</context>
<context>
    <name>PluginTranslations</name>
    <message>
        <source>IP地址</source>
        <translation>IP 주소</translation>
    </message>
    <message>
        <source>验证</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>扫描局域网</source>
        <translation>LAN 검색</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>扫描中</source>
        <translation>검색 중</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>验证中</source>
        <translation>확인 중</translation>
    </message>
    <message>
        <source>切换</source>
        <translation>전환</translation>
    </message>
    <message>
        <source>高</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>中</source>
        <translation>중간</translation>
    </message>
    <message>
        <source>低</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>上一页</source>
        <translation>이전 페이지</translation>
    </message>
    <message>
        <source>下一页</source>
        <translation>다음 페이지</translation>
    </message>
    <message>
        <source>音量 -</source>
        <translation>볼륨 -</translation>
    </message>
    <message>
        <source>音量 +</source>
        <translation>볼륨 +</translation>
    </message>
    <message>
        <source>忙碌模式</source>
        <translation>바쁨 모드</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Enter</translation>
    </message>
    <message>
        <source>未找到设备。</source>
        <translation>장치를 찾을 수 없습니다.</translation>
    </message>
    <message>
        <source>该IP下没有设备。</source>
        <translation>이 IP에 장치가 없습니다.</translation>
    </message>
</context>
<context>
    <name>PluginWidget</name>
    <message>
        <source>%1（启动失败）</source>
        <translation>%1 (시작 실패)</translation>
    </message>
    <message>
        <source>启动失败：%1</source>
        <translation>시작 실패: %1</translation>
    </message>
    <message>
        <source>应用</source>
        <translation>앱</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>1.0.1</source>
        <translation>1.0.1</translation>
    </message>
    <message>
        <source>选择插件</source>
        <translation>플러그인 선택</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>调试模式</source>
        <translation>디버그 모드</translation>
    </message>
    <message>
        <source>加载</source>
        <translation>불러오기</translation>
    </message>
    <message>
        <source>重新加载插件</source>
        <translation>플러그인 다시 불러오기</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>删除选中的插件：%1？</source>
        <translation>선택한 플러그인 %1을(를) 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>插件重新加载失败</source>
        <translation>플러그인을 다시 불러오지 못했습니다</translation>
    </message>
    <message>
        <source>请先开启调试模式</source>
        <translation>먼저 디버그 모드를 켜세요</translation>
    </message>
    <message>
        <source>未找到该插件的日志文件</source>
        <translation>이 플러그인의 로그 파일을 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>开启调试模式需要重启程序，是否立即重启？</source>
        <translation>디버그 모드를 켜려면 프로그램을 다시 시작해야 합니다. 지금 다시 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>取消调试模式需要重启程序，是否立即重启？</source>
        <translation>디버그 모드를 끄려면 프로그램을 다시 시작해야 합니다. 지금 다시 시작하시겠습니까?</translation>
    </message>
    <message>
        <source>重启程序失败</source>
        <translation>프로그램을 다시 시작하지 못했습니다</translation>
    </message>
</context>
<context>
    <name>PluginWidgetTip</name>
    <message>
        <source>请启动 %1</source>
        <translation>%1을(를) 실행하세요</translation>
    </message>
</context>
<context>
    <name>ProductCardWidget</name>
    <message>
        <source>立即查看</source>
        <translation>지금 보기</translation>
    </message>
</context>
<context>
    <name>Profile</name>
    <message>
        <source>配置文件：</source>
        <translation>프로필:</translation>
    </message>
</context>
<context>
    <name>ProfileCompenent</name>
    <message>
        <source>文件名称</source>
        <translation>파일 이름</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>修改图标</source>
        <translation>아이콘 변경</translation>
    </message>
</context>
<context>
    <name>ProfileCreateDialog</name>
    <message>
        <source>导入配置</source>
        <translation>프로필 가져오기</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip)</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>프로필</translation>
    </message>
</context>
<context>
    <name>ProfileListWidget</name>
    <message>
        <source>预设文件</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>导出配置</source>
        <translation>프로필 내보내기</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
</context>
<context>
    <name>ProfileManager</name>
    <message>
        <source>-副本</source>
        <translation>-복사본</translation>
    </message>
</context>
<context>
    <name>ProfileWidget</name>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>이름 바꾸기</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>导入</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</source>
        <translation>tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)</translation>
    </message>
    <message>
        <source>删除选中的%1？</source>
        <translation>선택한 %1을(를) 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>删除选中的%1个预设文件？</source>
        <translation>선택한 프로필 %1개를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>无</source>
        <translation>없음</translation>
    </message>
    <message>
        <source>其它...</source>
        <translation>기타...</translation>
    </message>
    <message>
        <source>选择应用</source>
        <translation>앱 선택</translation>
    </message>
    <message>
        <source>Application (*.desktop)</source>
        <translation>애플리케이션 (*.desktop)</translation>
    </message>
    <message>
        <source>已存在跟该应用关联的预设文件,请重新选择</source>
        <translation>이 앱에 연결된 프로필이 이미 있습니다. 다시 선택하세요</translation>
    </message>
    <message>
        <source>默认预设文件</source>
        <translation>기본 프로필</translation>
    </message>
    <message>
        <source>您已将预设文件</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>设为默认预设文件</source>
        <translation>을(를) 기본 프로필로 설정했습니다</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>应用程序</source>
        <translation>애플리케이션</translation>
    </message>
    <message>
        <source>将此文件设置为默认预设文件</source>
        <translation>이 프로필을 기본 프로필로 설정</translation>
    </message>
    <message>
        <source>如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。</source>
        <translation>특정 애플리케이션용 프로필을 설정하지 않은 경우 이 프로필이 표시됩니다.</translation>
    </message>
    <message>
        <source>请从左侧列表选择一个预设文件</source>
        <translation>왼쪽 목록에서 프로필을 선택하세요</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;配置教程&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;#&quot; style=&quot;color:#00FFE6; text-decoration:underline;&quot;&gt;설정 가이드&lt;/a&gt;</translation>
    </message>
    <message>
        <source>多语言翻译导出</source>
        <translation>다국어 번역 내보내기</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>当前预设的语言:</source>
        <translation>현재 프로필의 언어:</translation>
    </message>
    <message>
        <source>从服务器读取翻译表失败:%1</source>
        <translation>서버에서 번역표를 읽지 못했습니다: %1</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>중국어(간체)</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>중국어(번체)</translation>
    </message>
    <message>
        <source>英语</source>
        <translation>영어</translation>
    </message>
    <message>
        <source>日文</source>
        <translation>일본어</translation>
    </message>
    <message>
        <source>德文</source>
        <translation>독일어</translation>
    </message>
    <message>
        <source>葡萄牙语</source>
        <translation>포르투갈어</translation>
    </message>
    <message>
        <source>西班牙语</source>
        <translation>스페인어</translation>
    </message>
    <message>
        <source>韩语</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>找不到预设的文件夹</source>
        <translation>프로필 폴더를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。</source>
        <translation>번역표 %1을(를) 저장할 수 없습니다. 프로필 폴더에 쓸 수 있는지, 디스크가 가득 차지 않았는지 확인한 후 다시 내보내세요.</translation>
    </message>
    <message>
        <source>请先选择要删除的配置文件。</source>
        <translation>먼저 삭제할 프로필을 선택하세요.</translation>
    </message>
    <message>
        <source>设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。</source>
        <translation>장치에는 프로필이 하나 이상 있어야 하므로 마지막 프로필은 삭제할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>ProgressDialogImpl</name>
    <message>
        <source>下载</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>Tavelo Studio软件更新中</source>
        <translation>Tavelo Studio 업데이트 중</translation>
    </message>
</context>
<context>
    <name>Q3XWidgetStub</name>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>撤销</source>
        <translation>실행 취소</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>다시 실행</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>재생/일시정지</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>다음 곡</translation>
    </message>
    <message>
        <source>上一曲</source>
        <translation>이전 곡</translation>
    </message>
    <message>
        <source>音量+</source>
        <translation>볼륨+</translation>
    </message>
    <message>
        <source>音量-</source>
        <translation>볼륨-</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>未知功能</source>
        <translation>알 수 없는 기능</translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <source>正在上传...</source>
        <translation>업로드 중...</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>L-</source>
        <translation>L-</translation>
    </message>
    <message>
        <source>R-</source>
        <translation>R-</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>왼쪽/오른쪽 보조키 구분</translation>
    </message>
    <message>
        <source>修饰键-仅热键</source>
        <translation>보조키 - 단축키 전용</translation>
    </message>
    <message>
        <source>字母数字</source>
        <translation>영숫자</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>숫자 키패드</translation>
    </message>
    <message>
        <source>F 键</source>
        <translation>F 키</translation>
    </message>
    <message>
        <source>其他</source>
        <translation>기타</translation>
    </message>
    <message>
        <source>正在观察键入的按键</source>
        <translation>입력한 키를 감지하는 중</translation>
    </message>
    <message>
        <source>请输入热键进行匹配</source>
        <translation>일치시킬 단축키를 입력하세요</translation>
    </message>
    <message>
        <source>屏幕亮度+</source>
        <translation>화면 밝기+</translation>
    </message>
    <message>
        <source>屏幕亮度-</source>
        <translation>화면 밝기-</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>;</source>
        <translation>;</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>[</source>
        <translation>[</translation>
    </message>
    <message>
        <source>\</source>
        <translation>\</translation>
    </message>
    <message>
        <source>]</source>
        <translation>]</translation>
    </message>
    <message>
        <source>`</source>
        <translation>`</translation>
    </message>
    <message>
        <source>左方向</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>右方向</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>上方向</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>下方向</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>←</source>
        <translation>←</translation>
    </message>
    <message>
        <source>→</source>
        <translation>→</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>스페이스</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>스페이스</translation>
    </message>
    <message>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <source>回车</source>
        <translation>엔터</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>엔터</translation>
    </message>
    <message>
        <source>退格</source>
        <translation>백스페이스</translation>
    </message>
    <message>
        <source>Backspace</source>
        <translation>백스페이스</translation>
    </message>
    <message>
        <source>Home1</source>
        <translation>홈</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>도움말</translation>
    </message>
    <message>
        <source>Del</source>
        <translation>Del</translation>
    </message>
    <message>
        <source>Ins</source>
        <translation>Ins</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>打印机</source>
        <translation>프린터</translation>
    </message>
    <message>
        <source>执行</source>
        <translation>실행</translation>
    </message>
    <message>
        <source>选择</source>
        <translation>선택</translation>
    </message>
    <message>
        <source>⇧</source>
        <translation>⇧</translation>
    </message>
    <message>
        <source>⌃</source>
        <translation>⌃</translation>
    </message>
    <message>
        <source>⌥</source>
        <translation>⌥</translation>
    </message>
    <message>
        <source>⌘</source>
        <translation>⌘</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>Num Lock</source>
        <translation>Num Lock</translation>
    </message>
    <message>
        <source>Scroll Lock</source>
        <translation>Scroll Lock</translation>
    </message>
    <message>
        <source>Caps Lock</source>
        <translation>Caps Lock</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>NumPad 0</source>
        <translation>NumPad 0</translation>
    </message>
    <message>
        <source>NumPad 1</source>
        <translation>NumPad 1</translation>
    </message>
    <message>
        <source>NumPad 2</source>
        <translation>NumPad 2</translation>
    </message>
    <message>
        <source>NumPad 3</source>
        <translation>NumPad 3</translation>
    </message>
    <message>
        <source>NumPad 4</source>
        <translation>NumPad 4</translation>
    </message>
    <message>
        <source>NumPad 5</source>
        <translation>NumPad 5</translation>
    </message>
    <message>
        <source>NumPad 6</source>
        <translation>NumPad 6</translation>
    </message>
    <message>
        <source>NumPad 7</source>
        <translation>NumPad 7</translation>
    </message>
    <message>
        <source>NumPad 8</source>
        <translation>NumPad 8</translation>
    </message>
    <message>
        <source>NumPad 9</source>
        <translation>NumPad 9</translation>
    </message>
    <message>
        <source>NumPad *</source>
        <translation>NumPad *</translation>
    </message>
    <message>
        <source>NumPad +</source>
        <translation>NumPad +</translation>
    </message>
    <message>
        <source>NumPad -</source>
        <translation>NumPad -</translation>
    </message>
    <message>
        <source>NumPad .</source>
        <translation>NumPad .</translation>
    </message>
    <message>
        <source>NumPad /</source>
        <translation>NumPad /</translation>
    </message>
    <message>
        <source>NumPad =</source>
        <translation>NumPad =</translation>
    </message>
    <message>
        <source>NumPad 回车</source>
        <translation>숫자 키패드 엔터</translation>
    </message>
    <message>
        <source>NumPad Enter</source>
        <translation>숫자 키패드 엔터</translation>
    </message>
    <message>
        <source>NumPad 清除</source>
        <translation>숫자 키패드 지우기</translation>
    </message>
    <message>
        <source>NumPad Clear</source>
        <translation>숫자 키패드 지우기</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>마우스 왼쪽 버튼</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>마우스 중간 버튼</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>마우스 오른쪽 버튼</translation>
    </message>
    <message>
        <source>鼠标滚轮上</source>
        <translation>마우스 휠 위</translation>
    </message>
    <message>
        <source>鼠标滚轮下</source>
        <translation>마우스 휠 아래</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>tdProfile (*.taveloDeckProfile)</source>
        <translation>tdProfile (*.taveloDeckProfile)</translation>
    </message>
    <message>
        <source>请选择是否要替换此操作?</source>
        <translation>이 액션을 바꾸시겠습니까?</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>不再询问.</source>
        <translation>다시 묻지 않기</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>뷰</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>배경 설정</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>미리 보기</translation>
    </message>
    <message>
        <source>输出</source>
        <translation>출력</translation>
    </message>
    <message>
        <source>昵称</source>
        <translation>닉네임</translation>
    </message>
    <message>
        <source> 该插件已存在,不用安装</source>
        <translation> 이 플러그인은 이미 설치되어 있습니다.</translation>
    </message>
    <message>
        <source> 下载失败,请重试</source>
        <translation> 다운로드에 실패했습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页功能操作区查看</source>
        <translation> 설치되었습니다. 메인 창의 액션에서 확인하세요.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页查看配置文件</source>
        <translation> 설치되었습니다. 메인 창에서 프로필을 확인하세요.</translation>
    </message>
    <message>
        <source> 已安装完成,请返回主页修改自定义按键图标</source>
        <translation> 설치되었습니다. 메인 창에서 키 아이콘을 변경하세요.</translation>
    </message>
    <message>
        <source> 需要更高版本的软件支持，请更新至最新版本后再试。</source>
        <translation> 최신 버전의 소프트웨어가 필요합니다. 업데이트 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source> 安装失败,请重新安装</source>
        <translation> 설치에 실패했습니다. 다시 설치하세요.</translation>
    </message>
</context>
<context>
    <name>Record</name>
    <message>
        <source>长按：</source>
        <translation>길게 누르기:</translation>
    </message>
</context>
<context>
    <name>RecordPause</name>
    <message>
        <source>未开始录制，无法暂停录制</source>
        <translation>녹화가 시작되지 않아 일시 정지할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>ReplayBufferSave</name>
    <message>
        <source>未开始缓存回放，不能保存回放</source>
        <translation>리플레이 버퍼가 시작되지 않아 리플레이를 저장할 수 없습니다</translation>
    </message>
</context>
<context>
    <name>Scene</name>
    <message>
        <source>场景：</source>
        <translation>장면:</translation>
    </message>
    <message>
        <source>目标：</source>
        <translation>대상:</translation>
    </message>
</context>
<context>
    <name>SceneCollection</name>
    <message>
        <source>场景集合：</source>
        <translation>장면 모음:</translation>
    </message>
</context>
<context>
    <name>SceneTransition</name>
    <message>
        <source>转场特效：</source>
        <translation>전환 효과:</translation>
    </message>
    <message>
        <source>时长(ms)：</source>
        <translation>지속 시간(ms):</translation>
    </message>
    <message>
        <source>保持一致</source>
        <translation>그대로 유지</translation>
    </message>
</context>
<context>
    <name>ScreenSaverDlg</name>
    <message>
        <source>显示按键</source>
        <translation>키 표시</translation>
    </message>
    <message>
        <source>隐藏按键</source>
        <translation>키 숨기기</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>너비에 맞춤</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>높이에 맞춤</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>이미지 재설정</translation>
    </message>
    <message>
        <source>本地图像</source>
        <translation>로컬 이미지</translation>
    </message>
    <message>
        <source>设置图像</source>
        <translation>이미지 설정</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>이미지 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>无法读取该图像文件。</source>
        <translation>이 이미지 파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>屏保图像保存失败。</source>
        <translation>화면 보호기 이미지를 저장하지 못했습니다.</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>화면 보호기가 설정되었습니다. 컴퓨터가 잠기면 자동으로 표시됩니다.</translation>
    </message>
</context>
<context>
    <name>SearchCompenent</name>
    <message>
        <source>搜索应用程序</source>
        <translation>애플리케이션 검색</translation>
    </message>
</context>
<context>
    <name>SettingDialog</name>
    <message>
        <source>偏好设置</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>开启中，请稍等…</source>
        <translation>켜는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>끄는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>요청 시간이 초과되었습니다</translation>
    </message>
    <message>
        <source>已开启 Agent 状态同步</source>
        <translation>Agent 상태 동기화가 켜졌습니다</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent 상태 동기화를 켜지 못했습니다</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent 상태 동기화를 끄지 못했습니다</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>삭제하기 전에 연결을 해제하세요</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>이 장치를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>장치에 연결된 프로필이 삭제됩니다.</translation>
    </message>
</context>
<context>
    <name>SettingDialogClass</name>
    <message>
        <source>上传日志文件</source>
        <translation>로그 파일 업로드</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>플러그인</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>软件版本：</source>
        <translation>소프트웨어 버전:</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>语言设置：</source>
        <translation>언어 설정:</translation>
    </message>
    <message>
        <source>开机设置：</source>
        <translation>시작 설정:</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>시작 시 실행</translation>
    </message>
    <message>
        <source>日志文件：</source>
        <translation>로그 파일:</translation>
    </message>
    <message>
        <source>打开日志文件夹</source>
        <translation>로그 폴더 열기</translation>
    </message>
    <message>
        <source>预设设置：</source>
        <translation>프로필 설정:</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>프로필 전환 알림</translation>
    </message>
    <message>
        <source>Agent 状态同步：</source>
        <translation>Agent 상태 동기화:</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Tavelo Studio가 현재 Agent 작업 상태를 가져오도록 허용</translation>
    </message>
    <message>
        <source>用户协议：</source>
        <translation>이용 약관:</translation>
    </message>
    <message>
        <source>隐私政策：</source>
        <translation>개인정보 처리방침:</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>클릭하여 보기</translation>
    </message>
    <message>
        <source>设备命名：</source>
        <translation>장치 이름:</translation>
    </message>
    <message>
        <source>亮度：</source>
        <translation>밝기:</translation>
    </message>
    <message>
        <source>设备型号：</source>
        <translation>장치 모델:</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>장치가 감지되지 않음</translation>
    </message>
    <message>
        <source>序列号：</source>
        <translation>일련번호:</translation>
    </message>
    <message>
        <source>固件版本：</source>
        <translation>펌웨어 버전:</translation>
    </message>
    <message>
        <source>更新固件1</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>硬件版本：</source>
        <translation>하드웨어 버전:</translation>
    </message>
    <message>
        <source>触感反馈：</source>
        <translation>햅틱 피드백:</translation>
    </message>
    <message>
        <source>开启</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>休眠时间：</source>
        <translation>절전 시간:</translation>
    </message>
    <message>
        <source>1小时</source>
        <translation>1시간</translation>
    </message>
    <message>
        <source>2小时</source>
        <translation>2시간</translation>
    </message>
    <message>
        <source>3小时</source>
        <translation>3시간</translation>
    </message>
    <message>
        <source>4小时</source>
        <translation>4시간</translation>
    </message>
    <message>
        <source>灯效模式：</source>
        <translation>조명 모드:</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>전체 켜짐 모드</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>전체 꺼짐 모드</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>작업 모드</translation>
    </message>
    <message>
        <source>距离休眠还剩：</source>
        <translation>절전까지 남은 시간:</translation>
    </message>
    <message>
        <source>5分钟</source>
        <translation>5분</translation>
    </message>
    <message>
        <source>15分钟</source>
        <translation>15분</translation>
    </message>
    <message>
        <source>30分钟</source>
        <translation>30분</translation>
    </message>
    <message>
        <source>从不</source>
        <translation>안 함</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。
需在「通用」页开启 Agent 状态同步。</source>
        <translation>「작업 모드」로 설정하면 장치 조명이 Agent 상태에 따라 바뀝니다.
「일반」 페이지에서 Agent 상태 동기화를 켜야 합니다.</translation>
    </message>
    <message>
        <source>灯效亮度：</source>
        <translation>조명 밝기:</translation>
    </message>
    <message>
        <source>降噪模式：</source>
        <translation>노이즈 감소 모드:</translation>
    </message>
    <message>
        <source>开</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>关</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>화면 보호기 설정</translation>
    </message>
    <message>
        <source>（分辨率：1220*708）</source>
        <translation>(해상도: 1220*708)</translation>
    </message>
    <message>
        <source>唤醒预设弹窗（Beta）：</source>
        <translation>프로필 팝업 (Beta):</translation>
    </message>
    <message>
        <source>开启：按视窗按钮，唤醒预设弹窗，选择切换不同预设文件。 
关闭：按视窗按钮，直接切换视窗预览样式。</source>
        <translation>켜기: 뷰 버튼을 누르면 프로필 팝업이 열려 다른 프로필로 전환할 수 있습니다.
끄기: 뷰 버튼을 누르면 뷰 미리 보기 스타일이 바로 전환됩니다.</translation>
    </message>
    <message>
        <source>旋钮聚焦：</source>
        <translation>노브 포커스:</translation>
    </message>
    <message>
        <source>开启：触发旋钮时，切换到旋钮，停止后3秒恢复到之前的视窗模式。
关闭：触发旋钮时，不改变视窗模式。</source>
        <translation>켜기: 노브를 조작하면 노브 화면으로 전환되고, 조작을 멈춘 후 3초 뒤 이전 뷰 모드로 돌아갑니다.
끄기: 노브를 조작해도 뷰 모드가 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>全局字体设置：</source>
        <translation>전체 글꼴 설정:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;键：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;키:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>重置</source>
        <translation>재설정</translation>
    </message>
    <message>
        <source>应用2</source>
        <translation>적용</translation>
    </message>
</context>
<context>
    <name>SettingsController</name>
    <message>
        <source>开启中，请稍等…</source>
        <translation>켜는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
    <message>
        <source>关闭中，请稍等…</source>
        <translation>끄는 중입니다. 잠시 기다려 주세요…</translation>
    </message>
</context>
<context>
    <name>SettingsScreenSaverDialog</name>
    <message>
        <source>无法读取该图片</source>
        <translation>이 이미지를 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>图片保存失败，请重试</source>
        <translation>이미지를 저장하지 못했습니다. 다시 시도하세요</translation>
    </message>
</context>
<context>
    <name>SettingsUI</name>
    <message>
        <source>通用</source>
        <translation>일반</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>장치</translation>
    </message>
    <message>
        <source>预设</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>플러그인</translation>
    </message>
    <message>
        <source>样式</source>
        <translation>스타일</translation>
    </message>
    <message>
        <source>软件版本</source>
        <translation>소프트웨어 버전</translation>
    </message>
    <message>
        <source>检测更新</source>
        <translation>업데이트 확인</translation>
    </message>
    <message>
        <source>语言设置</source>
        <translation>언어 설정</translation>
    </message>
    <message>
        <source>简体中文</source>
        <translation>简体中文</translation>
    </message>
    <message>
        <source>繁体中文</source>
        <translation>繁体中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>日本語</source>
        <translation>日本語</translation>
    </message>
    <message>
        <source>Português</source>
        <translation>Português</translation>
    </message>
    <message>
        <source>Español</source>
        <translation>Español</translation>
    </message>
    <message>
        <source>한국어</source>
        <translation>한국어</translation>
    </message>
    <message>
        <source>开机启动</source>
        <translation>시작 시 실행</translation>
    </message>
    <message>
        <source>日志文件</source>
        <translation>로그 파일</translation>
    </message>
    <message>
        <source>查看日志</source>
        <translation>로그 보기</translation>
    </message>
    <message>
        <source>上传日志</source>
        <translation>로그 업로드</translation>
    </message>
    <message>
        <source>正在上传...</source>
        <translation>업로드 중...</translation>
    </message>
    <message>
        <source>正在检测...</source>
        <translation>확인 중...</translation>
    </message>
    <message>
        <source>预设切换提示</source>
        <translation>프로필 전환 알림</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标</source>
        <translation>메뉴 막대 아이콘 숨기기</translation>
    </message>
    <message>
        <source>Agent 状态同步</source>
        <translation>Agent 상태 동기화</translation>
    </message>
    <message>
        <source>允许 Tavelo Studio 获取您现有 Agent 工作状态</source>
        <translation>Tavelo Studio가 현재 Agent 작업 상태를 가져오도록 허용</translation>
    </message>
    <message>
        <source>麦克风输入</source>
        <translation>마이크 입력</translation>
    </message>
    <message>
        <source>点击选择</source>
        <translation>클릭하여 선택</translation>
    </message>
    <message>
        <source>效果预览</source>
        <translation>효과 미리 보기</translation>
    </message>
    <message>
        <source>恢复默认</source>
        <translation>기본값 복원</translation>
    </message>
    <message>
        <source>按键标题</source>
        <translation>키 제목</translation>
    </message>
    <message>
        <source>字号大小</source>
        <translation>글꼴 크기</translation>
    </message>
    <message>
        <source>字体颜色</source>
        <translation>글꼴 색상</translation>
    </message>
    <message>
        <source>标题位置</source>
        <translation>제목 위치</translation>
    </message>
    <message>
        <source>用户协议</source>
        <translation>이용 약관</translation>
    </message>
    <message>
        <source>隐私政策</source>
        <translation>개인정보 처리방침</translation>
    </message>
    <message>
        <source>点击查看</source>
        <translation>클릭하여 보기</translation>
    </message>
    <message>
        <source>设备命名</source>
        <translation>장치 이름</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>장치 모델</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>TX 序列号</source>
        <translation>TX 일련번호</translation>
    </message>
    <message>
        <source>TX1 序列号</source>
        <translation>TX1 일련번호</translation>
    </message>
    <message>
        <source>TX2 序列号</source>
        <translation>TX2 일련번호</translation>
    </message>
    <message>
        <source>RX 序列号</source>
        <translation>RX 일련번호</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>TX 固件版本</source>
        <translation>TX 펌웨어 버전</translation>
    </message>
    <message>
        <source>RX 固件版本</source>
        <translation>RX 펌웨어 버전</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>펌웨어 버전</translation>
    </message>
    <message>
        <source>硬件版本</source>
        <translation>하드웨어 버전</translation>
    </message>
    <message>
        <source>更新可用</source>
        <translation>업데이트 가능</translation>
    </message>
    <message>
        <source>设备管理</source>
        <translation>장치 관리</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>장치 삭제</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>장치가 감지되지 않음</translation>
    </message>
    <message>
        <source>亮度</source>
        <translation>밝기</translation>
    </message>
    <message>
        <source>屏保</source>
        <translation>화면 보호기</translation>
    </message>
    <message>
        <source>设置屏保</source>
        <translation>화면 보호기 설정</translation>
    </message>
    <message>
        <source>显示按键 / 隐藏按键</source>
        <translation>키 표시 / 키 숨기기</translation>
    </message>
    <message>
        <source>高度对齐</source>
        <translation>높이에 맞춤</translation>
    </message>
    <message>
        <source>宽度对齐</source>
        <translation>너비에 맞춤</translation>
    </message>
    <message>
        <source>重置图像</source>
        <translation>이미지 재설정</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>图像 (*.png *.jpg *.jpeg)</source>
        <translation>이미지 (*.png *.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>屏保已成功设置，将在电脑锁定时自动显示。</source>
        <translation>화면 보호기가 설정되었습니다. 컴퓨터가 잠기면 자동으로 표시됩니다.</translation>
    </message>
    <message>
        <source>分辨率：1220*708</source>
        <translation>해상도: 1220*708</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>视窗 POP 功能 (Beta)</source>
        <translation>뷰 POP 기능 (Beta)</translation>
    </message>
    <message>
        <source>开启：按下视窗唤醒预设弹窗。
关闭：按下视窗切换视窗样式。</source>
        <translation>켜기: 뷰 버튼을 누르면 프로필 팝업이 열립니다.
끄기: 뷰 버튼을 누르면 뷰 스타일이 전환됩니다.</translation>
    </message>
    <message>
        <source>旋钮操作预览</source>
        <translation>노브 동작 미리 보기</translation>
    </message>
    <message>
        <source>触发旋钮时，视窗会显示旋钮功能，持续3秒。</source>
        <translation>노브를 조작하면 뷰에 노브 기능이 3초 동안 표시됩니다.</translation>
    </message>
    <message>
        <source>自动待机</source>
        <translation>자동 대기</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>끄기</translation>
    </message>
    <message numerus="yes">
        <source>%n 小时</source>
        <translation>
            <numerusform>%n시간</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 分钟</source>
        <translation>
            <numerusform>%n분</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n 秒</source>
        <translation>
            <numerusform>%n초</numerusform>
        </translation>
    </message>
    <message>
        <source>从不</source>
        <translation>안 함</translation>
    </message>
    <message>
        <source>自动关机</source>
        <translation>자동 전원 끄기</translation>
    </message>
    <message>
        <source>设备闲置 1 小时后自动关机</source>
        <translation>장치를 1시간 동안 사용하지 않으면 자동으로 전원이 꺼집니다</translation>
    </message>
    <message>
        <source>降噪模式</source>
        <translation>노이즈 감소 모드</translation>
    </message>
    <message>
        <source>原声</source>
        <translation>원음</translation>
    </message>
    <message>
        <source>普通降噪</source>
        <translation>일반 노이즈 감소</translation>
    </message>
    <message>
        <source>AI降噪</source>
        <translation>AI 노이즈 감소</translation>
    </message>
    <message>
        <source>触感反馈</source>
        <translation>햅틱 피드백</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>조명 모드</translation>
    </message>
    <message>
        <source>设为「工作模式」后，设备灯效将随 Agent 状态变化。 需在「通用」页开启 Agent 状态同步。</source>
        <translation>「작업 모드」로 설정하면 장치 조명이 Agent 상태에 따라 바뀝니다. 「일반」 페이지에서 Agent 상태 동기화를 켜야 합니다.</translation>
    </message>
    <message>
        <source>全亮模式</source>
        <translation>전체 켜짐 모드</translation>
    </message>
    <message>
        <source>全灭模式</source>
        <translation>전체 꺼짐 모드</translation>
    </message>
    <message>
        <source>工作模式</source>
        <translation>작업 모드</translation>
    </message>
    <message>
        <source>灯效亮度</source>
        <translation>조명 밝기</translation>
    </message>
    <message>
        <source>未安装 Agent</source>
        <translation>Agent가 설치되지 않음</translation>
    </message>
    <message>
        <source>未检测到 Agent，请先安装 Agent 后再开启功能。</source>
        <translation>Agent가 감지되지 않았습니다. Agent를 설치한 후 기능을 켜세요.</translation>
    </message>
    <message>
        <source>请求超时</source>
        <translation>요청 시간이 초과되었습니다</translation>
    </message>
    <message>
        <source>Agent 状态同步开启失败</source>
        <translation>Agent 상태 동기화를 켜지 못했습니다</translation>
    </message>
    <message>
        <source>Agent 状态同步关闭失败</source>
        <translation>Agent 상태 동기화를 끄지 못했습니다</translation>
    </message>
</context>
<context>
    <name>SoniraWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>유형:</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>조정</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>切换监听线路</source>
        <translation>모니터 전환</translation>
    </message>
    <message>
        <source>输入：</source>
        <translation>입력:</translation>
    </message>
    <message>
        <source>输出：</source>
        <translation>출력:</translation>
    </message>
    <message>
        <source>本地混音</source>
        <translation>모니터 믹스</translation>
    </message>
    <message>
        <source>直播混音</source>
        <translation>방송 믹스</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>전체</translation>
    </message>
    <message>
        <source>淡入淡出：</source>
        <translation>페이드:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>0.5 秒</source>
        <translation>0.5초</translation>
    </message>
    <message>
        <source>1.0 秒</source>
        <translation>1.0초</translation>
    </message>
    <message>
        <source>1.5 秒</source>
        <translation>1.5초</translation>
    </message>
    <message>
        <source>2.0 秒</source>
        <translation>2.0초</translation>
    </message>
    <message>
        <source>2.5 秒</source>
        <translation>2.5초</translation>
    </message>
    <message>
        <source>3.0 秒</source>
        <translation>3.0초</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>볼륨:</translation>
    </message>
    <message>
        <source>调整单位：</source>
        <translation>조정 단위:</translation>
    </message>
</context>
<context>
    <name>SoundPlayEditor</name>
    <message>
        <source>文件：</source>
        <translation>파일:</translation>
    </message>
    <message>
        <source>选择文件...</source>
        <translation>파일 선택...</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>동작:</translation>
    </message>
    <message>
        <source>播放/停止</source>
        <translation>재생/정지</translation>
    </message>
    <message>
        <source>播放/重启</source>
        <translation>재생/다시 시작</translation>
    </message>
    <message>
        <source>无淡入淡出</source>
        <translation>페이드 없음</translation>
    </message>
    <message>
        <source>淡入</source>
        <translation>페이드 인</translation>
    </message>
    <message>
        <source>淡出</source>
        <translation>페이드 아웃</translation>
    </message>
    <message>
        <source>淡入淡出</source>
        <translation>페이드 인/아웃</translation>
    </message>
    <message>
        <source>音量：</source>
        <translation>볼륨:</translation>
    </message>
    <message>
        <source>输出设备：</source>
        <translation>출력 장치:</translation>
    </message>
    <message>
        <source>默认</source>
        <translation>기본값</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
</context>
<context>
    <name>SourceVisibility</name>
    <message>
        <source>场景集合：</source>
        <translation>장면 모음:</translation>
    </message>
    <message>
        <source>场景：</source>
        <translation>장면:</translation>
    </message>
    <message>
        <source>来源：</source>
        <translation>소스:</translation>
    </message>
</context>
<context>
    <name>StatusCardDialog</name>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>SystemCloseEditor</name>
    <message>
        <source>强制退出</source>
        <translation>강제 종료</translation>
    </message>
</context>
<context>
    <name>SystemDialComboEditorClass</name>
    <message>
        <source>旋转CW：</source>
        <translation>회전 CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>회전 CCW:</translation>
    </message>
    <message>
        <source>查看引导</source>
        <translation>가이드 보기</translation>
    </message>
</context>
<context>
    <name>SystemHotkeyEditorClass</name>
    <message>
        <source>Tavelo Studio需要访问辅助功能才能正常启用热键功能。</source>
        <translation>단축키 기능을 사용하려면 Tavelo Studio에 손쉬운 사용 접근 권한이 필요합니다.</translation>
    </message>
    <message>
        <source>打开系统偏好设置</source>
        <translation>시스템 환경설정 열기</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>단축키:</translation>
    </message>
</context>
<context>
    <name>SystemHotkeySwitchEditorClass</name>
    <message>
        <source>热键1：</source>
        <translation>단축키 1:</translation>
    </message>
    <message>
        <source>热键2：</source>
        <translation>단축키 2:</translation>
    </message>
</context>
<context>
    <name>SystemKnobHotkeyEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>누르기/탭:</translation>
    </message>
    <message>
        <source>旋转CW：</source>
        <translation>회전 CW:</translation>
    </message>
    <message>
        <source>旋转CCW：</source>
        <translation>회전 CCW:</translation>
    </message>
    <message>
        <source>按压旋转CW：</source>
        <translation>누른 채 회전 CW:</translation>
    </message>
    <message>
        <source>按压旋转CCW：</source>
        <translation>누른 채 회전 CCW:</translation>
    </message>
</context>
<context>
    <name>SystemKnobMediaEditorClass</name>
    <message>
        <source>按/轻按：</source>
        <translation>누르기/탭:</translation>
    </message>
    <message>
        <source>旋转：</source>
        <translation>회전:</translation>
    </message>
    <message>
        <source>上一曲/下一曲</source>
        <translation>이전 곡/다음 곡</translation>
    </message>
    <message>
        <source>音量-/音量+</source>
        <translation>볼륨-/볼륨+</translation>
    </message>
</context>
<context>
    <name>SystemMultiMediaEditorClass</name>
    <message>
        <source>上一曲</source>
        <translation>이전 곡</translation>
    </message>
    <message>
        <source>播放/暂停</source>
        <translation>재생/일시정지</translation>
    </message>
    <message>
        <source>下一曲</source>
        <translation>다음 곡</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>정지</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>음소거</translation>
    </message>
    <message>
        <source>音量加</source>
        <translation>볼륨 높이기</translation>
    </message>
    <message>
        <source>音量减</source>
        <translation>볼륨 낮추기</translation>
    </message>
    <message>
        <source>热键：</source>
        <translation>단축키:</translation>
    </message>
</context>
<context>
    <name>SystemOpenEditor</name>
    <message>
        <source>所有文件 (*.*)</source>
        <translation>모든 파일 (*.*)</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>파일 선택…</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditor</name>
    <message>
        <source>Open</source>
        <translation>열기</translation>
    </message>
    <message>
        <source>图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</source>
        <translation>이미지 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)</translation>
    </message>
</context>
<context>
    <name>SystemSmallWindowsEditorClass</name>
    <message>
        <source>表盘时间</source>
        <translation>아날로그 시계</translation>
    </message>
    <message>
        <source>日期时间星期</source>
        <translation>날짜, 시간, 요일</translation>
    </message>
    <message>
        <source>时间星期</source>
        <translation>시간, 요일</translation>
    </message>
    <message>
        <source>时间日期</source>
        <translation>시간, 날짜</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>纯背景</source>
        <translation>배경만</translation>
    </message>
    <message>
        <source>旋钮</source>
        <translation>노브</translation>
    </message>
    <message>
        <source>选择背景图</source>
        <translation>배경 이미지 선택</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>파일 선택…</translation>
    </message>
    <message>
        <source>视窗预览</source>
        <translation>뷰 미리 보기</translation>
    </message>
    <message>
        <source>请先完成旋钮配置</source>
        <translation>먼저 노브를 설정하세요</translation>
    </message>
</context>
<context>
    <name>SystemTextEditor</name>
    <message>
        <source>从剪切板粘贴</source>
        <translation>클립보드에서 붙여넣기</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>현재 애플리케이션에 텍스트를 붙여넣습니다</translation>
    </message>
    <message>
        <source>模拟输入</source>
        <translation>입력 시뮬레이션</translation>
    </message>
    <message>
        <source>让文本像手动输入一样出现</source>
        <translation>직접 입력한 것처럼 텍스트가 나타납니다</translation>
    </message>
</context>
<context>
    <name>SystemTextEditorClass</name>
    <message>
        <source>文本：</source>
        <translation>텍스트:</translation>
    </message>
    <message>
        <source>在发出信息后按“回车”键</source>
        <translation>텍스트를 보낸 후 &quot;Enter&quot; 키 누르기</translation>
    </message>
    <message>
        <source>文本模式</source>
        <translation>텍스트 모드</translation>
    </message>
    <message>
        <source>将文本粘贴到当前应用程序</source>
        <translation>현재 애플리케이션에 텍스트를 붙여넣습니다</translation>
    </message>
</context>
<context>
    <name>SystemWebSiteEditor</name>
    <message>
        <source>URL：</source>
        <translation>URL:</translation>
    </message>
    <message>
        <source>浏览器：</source>
        <translation>브라우저:</translation>
    </message>
    <message>
        <source>系统默认浏览器</source>
        <translation>시스템 기본 브라우저</translation>
    </message>
</context>
<context>
    <name>TaveloDeck</name>
    <message>
        <source>正在为当前设备升级固件，本次升级约30秒左右，过程中：</source>
        <translation>이 장치의 펌웨어를 업데이트하는 중입니다. 약 30초 걸립니다. 업데이트 중에는:</translation>
    </message>
    <message>
        <source>• 严禁拔除USB连接线</source>
        <translation>• USB 케이블을 뽑지 마세요</translation>
    </message>
    <message>
        <source>• 禁止电脑进入睡眠模式</source>
        <translation>• 컴퓨터가 절전 모드로 들어가지 않게 하세요</translation>
    </message>
    <message>
        <source>• 避免使用设备按钮</source>
        <translation>• 장치 키를 사용하지 마세요</translation>
    </message>
    <message>
        <source>Tavelo Studio</source>
        <translation>Tavelo Studio</translation>
    </message>
    <message>
        <source>文件夹：%1</source>
        <translation>폴더: %1</translation>
    </message>
    <message>
        <source>无法打开：%1</source>
        <translation>열 수 없음: %1</translation>
    </message>
    <message>
        <source>已连接</source>
        <translation>연결됨</translation>
    </message>
    <message>
        <source>未连接</source>
        <translation>연결 안 됨</translation>
    </message>
    <message>
        <source>更新固件</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>正在为您的设备升级蓝牙固件，请勿关闭蓝牙功能。
升级期间请保持：
• 电脑不进入睡眠或锁屏
• 不操作设备按键
提示：请确保电量充足，且设备与电脑连接稳定。</source>
        <translation>장치의 Bluetooth 펌웨어를 업그레이드하는 중입니다. Bluetooth를 끄지 마세요.
업그레이드 중에는 다음을 지켜 주세요:
• 컴퓨터가 절전 모드로 전환되거나 잠기지 않도록 하세요
• 장치의 키를 조작하지 마세요
참고: 배터리가 충분하고 장치와 컴퓨터의 연결이 안정적인지 확인하세요.</translation>
    </message>
    <message>
        <source>固件升级成功！</source>
        <translation>펌웨어 업그레이드에 성공했습니다!</translation>
    </message>
    <message>
        <source>重启中，请等待</source>
        <translation>다시 시작하는 중입니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>升级失败 error: %1</source>
        <translation>업그레이드 실패. 오류: %1</translation>
    </message>
    <message>
        <source>设备已断开连接，升级已取消。</source>
        <translation>장치 연결이 끊어져 업그레이드가 취소되었습니다.</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>장치가 감지되지 않음</translation>
    </message>
    <message>
        <source>添加蓝牙设备</source>
        <translation>Bluetooth 장치 추가</translation>
    </message>
    <message>
        <source>搜索WiFi设备需要定位权限，请在系统设置中开启</source>
        <translation>Wi-Fi 장치를 검색하려면 위치 권한이 필요합니다. 시스템 설정에서 켜 주세요</translation>
    </message>
    <message>
        <source>前往设置</source>
        <translation>설정으로 이동</translation>
    </message>
    <message>
        <source>Random Action</source>
        <translation>랜덤 액션</translation>
    </message>
    <message>
        <source>Multi Action</source>
        <translation>멀티 액션</translation>
    </message>
    <message>
        <source>请重新启动软件以完成语言切换功能！</source>
        <translation>언어 변경을 완료하려면 프로그램을 다시 시작하세요!</translation>
    </message>
    <message>
        <source>账户</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>회원가입</translation>
    </message>
    <message>
        <source>退出登录</source>
        <translation>로그아웃</translation>
    </message>
    <message>
        <source>已是最新版本，不需要更新</source>
        <translation>최신 버전입니다. 업데이트할 필요가 없습니다</translation>
    </message>
    <message>
        <source>发现新固件:
• MCU 版本: %1
• APP 版本: %2

</source>
        <translation>새 펌웨어를 발견했습니다:
• MCU 버전: %1
• APP 버전: %2

</translation>
    </message>
    <message>
        <source>发现新 MCU 固件版本: %1

</source>
        <translation>새 MCU 펌웨어 버전을 발견했습니다: %1

</translation>
    </message>
    <message>
        <source>发现新 APP 固件版本: %1

</source>
        <translation>새 APP 펌웨어 버전을 발견했습니다: %1

</translation>
    </message>
    <message>
        <source>暂无可用升级包，当前已是最新版本</source>
        <translation>사용 가능한 업그레이드 패키지가 없습니다. 최신 버전입니다</translation>
    </message>
    <message>
        <source>Tikora 固件升级</source>
        <translation>Tikora 펌웨어 업그레이드</translation>
    </message>
    <message>
        <source>正在通过Wi‑Fi为WM415设备升级固件，请勿断开Wi‑Fi及电脑网络。
升级期间请保持：
• 设备持续通电，勿断电、勿操作按键
• 电脑正常运行，不进入睡眠、锁屏或休眠
提示：请确保设备供电稳定、网络连接正常，避免升级中断。</source>
        <translation>Wi‑Fi를 통해 WM415 장치의 펌웨어를 업그레이드하는 중입니다. Wi‑Fi와 컴퓨터 네트워크 연결을 끊지 마세요.
업그레이드 중에는 다음을 지켜 주세요:
• 장치에 전원을 계속 공급하고, 전원을 끄거나 키를 조작하지 마세요
• 컴퓨터를 정상적으로 켜 두고 절전, 잠금, 최대 절전 모드로 전환하지 마세요
참고: 업그레이드가 중단되지 않도록 장치 전원과 네트워크 연결이 안정적인지 확인하세요.</translation>
    </message>
    <message>
        <source>获取设备信息失败，本次升级终止</source>
        <translation>장치 정보를 가져오지 못해 업그레이드를 중단했습니다</translation>
    </message>
    <message>
        <source>升级已开始，设备将自动更新并重启，请耐心等待</source>
        <translation>업그레이드가 시작되었습니다. 장치가 자동으로 업데이트된 후 다시 시작됩니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>升级启动失败: %1</source>
        <translation>업그레이드를 시작하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>网络错误，升级失败: %1</source>
        <translation>네트워크 오류로 업그레이드에 실패했습니다: %1</translation>
    </message>
    <message>
        <source>在线设备</source>
        <translation>온라인 장치</translation>
    </message>
    <message>
        <source>离线设备</source>
        <translation>오프라인 장치</translation>
    </message>
    <message>
        <source>当前预设为：</source>
        <translation>현재 프로필:</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空按键上。</source>
        <translation>오른쪽에서 액션을 드래그하여
위쪽의 빈 키에 놓으세요.</translation>
    </message>
    <message>
        <source>选择要配置操作的按键。</source>
        <translation>액션을 설정할 키를 선택하세요.</translation>
    </message>
    <message>
        <source>视窗</source>
        <translation>뷰</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>배경 설정</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>장치 오프라인</translation>
    </message>
    <message>
        <source>准备迁移</source>
        <translation>마이그레이션 준비</translation>
    </message>
    <message>
        <source>检测到设备未连接，无法同步设备数据，请连接设备。</source>
        <translation>장치가 연결되지 않아 장치 데이터를 동기화할 수 없습니다. 장치를 연결하세요.</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Wi-Fi 장치 추가</translation>
    </message>
    <message>
        <source>或使用USB连接有线设备</source>
        <translation>또는 USB로 유선 장치 연결</translation>
    </message>
    <message>
        <source>查看可支持的设备</source>
        <translation>지원되는 장치 보기</translation>
    </message>
    <message>
        <source>配置文件</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>新建配置文件</source>
        <translation>새 프로필</translation>
    </message>
    <message>
        <source>编辑配置文件</source>
        <translation>프로필 편집</translation>
    </message>
    <message>
        <source>,请检查返回日志</source>
        <translation>. 반환된 로그를 확인하세요</translation>
    </message>
    <message>
        <source>没收到更新数据,请检查返回日志</source>
        <translation>업데이트 데이터를 받지 못했습니다. 반환된 로그를 확인하세요</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>固件升级进行中，请在升级完成后再切换语言。</source>
        <translation>펌웨어 업그레이드가 진행 중입니다. 업그레이드가 완료된 후 언어를 변경하세요.</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>探索更多</source>
        <translation>더 알아보기</translation>
    </message>
    <message>
        <source>账号</source>
        <translation>계정</translation>
    </message>
    <message>
        <source>偏好设置</source>
        <translation>환경설정</translation>
    </message>
    <message>
        <source>应用商店</source>
        <translation>앱 스토어</translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>搜索</source>
        <translation>검색</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>지우기</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>편집</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>页码：</source>
        <translation>페이지:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>社区论坛</source>
        <translation>커뮤니티 포럼</translation>
    </message>
    <message>
        <source>联系创始人</source>
        <translation>창업자에게 문의</translation>
    </message>
    <message>
        <source>产品生态</source>
        <translation>제품 생태계</translation>
    </message>
    <message>
        <source>Tavelo Connect</source>
        <translation>Tavelo Connect</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>切换你的设备</source>
        <translation>장치 전환</translation>
    </message>
    <message>
        <source>在这里快速切换并管理不同设备</source>
        <translation>여기에서 장치를 빠르게 전환하고 관리하세요</translation>
    </message>
    <message>
        <source>预设文件切换</source>
        <translation>프로필 전환</translation>
    </message>
    <message>
        <source>点击体验!「左右排版预设文件」，创作/办公模式一键切换，效率拉满。</source>
        <translation>클릭해서 체험해 보세요! &quot;좌우 레이아웃 프로필&quot;로 크리에이터/오피스 모드를 한 번에 전환하여 효율을 높이세요.</translation>
    </message>
    <message>
        <source>插件调整</source>
        <translation>플러그인 조정</translation>
    </message>
    <message>
        <source>右侧插件功能区分类就绪，模块清晰呈现，点击对应功能，即刻解锁高效创作姿势</source>
        <translation>오른쪽 플러그인 영역은 카테고리별로 정리되어 있습니다. 기능을 클릭하면 바로 효율적으로 작업을 시작할 수 있습니다</translation>
    </message>
    <message>
        <source>创建预设文件</source>
        <translation>프로필 만들기</translation>
    </message>
    <message>
        <source>点击「+」号，创建你的Deck智能生态</source>
        <translation>&quot;+&quot;를 클릭하여 나만의 스마트 Deck 환경을 만드세요</translation>
    </message>
    <message>
        <source>· 使用教程</source>
        <translation>· 사용 안내</translation>
    </message>
    <message>
        <source>· 麦克风输入</source>
        <translation>· 마이크 입력</translation>
    </message>
    <message>
        <source>· 固件升级</source>
        <translation>· 펌웨어 업데이트</translation>
    </message>
    <message>
        <source>· 休眠时间</source>
        <translation>· 절전 시간</translation>
    </message>
    <message>
        <source>· 降噪模式</source>
        <translation>· 노이즈 감소</translation>
    </message>
    <message>
        <source>· 灯效模式</source>
        <translation>· 조명 모드</translation>
    </message>
    <message>
        <source>使用教程</source>
        <translation>사용 안내</translation>
    </message>
    <message>
        <source>灯效模式</source>
        <translation>조명 모드</translation>
    </message>
    <message>
        <source>休眠时间</source>
        <translation>절전 시간</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>自动切换预设</source>
        <translation>프로필 자동 전환</translation>
    </message>
    <message>
        <source>无法在局域网中查找桌面时钟（%1）。请检查网络连接和防火墙设置。</source>
        <translation>로컬 네트워크에서 데스크 시계를 찾을 수 없습니다(%1). 네트워크 연결과 방화벽 설정을 확인하세요.</translation>
    </message>
    <message>
        <source>日志上传失败，请检查网络连接后重试。</source>
        <translation>로그를 업로드할 수 없습니다. 네트워크 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>无法下载更新。请检查网络连接后重试。</source>
        <translation>업데이트를 다운로드할 수 없습니다. 인터넷 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>无法连接更新服务。请检查网络连接后重试。</source>
        <translation>업데이트 서비스에 연결할 수 없습니다. 인터넷 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>更新服务暂时无法检查更新。请稍后再试。</source>
        <translation>업데이트 서비스가 지금은 업데이트를 확인할 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>更新服务没有返回更新信息。请稍后再试。</source>
        <translation>업데이트 서비스가 업데이트 정보를 보내지 않았습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>请在系统的蓝牙设置中配对设备；配对后的设备会显示在 TaveloDeck 中。</source>
        <translation>시스템의 블루투스 설정에서 기기를 페어링하세요. 페어링된 기기는 TaveloDeck에 표시됩니다.</translation>
    </message>
    <message>
        <source>无法检查更新：%1。请稍后再试。</source>
        <translation>업데이트를 확인할 수 없습니다: %1. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。</source>
        <translation>프로필 “%1”에 %2페이지가 있지만 프로필은 최대 %3페이지까지입니다. 처음 %3페이지만 유지했습니다.</translation>
    </message>
    <message>
        <source>从右侧拖入一个操作，
将其放在上方的空旋钮上。</source>
        <translation>오른쪽에서 액션을 드래그하여
위쪽의 빈 노브에 놓으세요.</translation>
    </message>
    <message>
        <source>预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。</source>
        <translation>프로필 “%1”에 %2페이지가 있습니다. 창에는 처음 %3페이지가 표시되며 나머지 페이지는 프로필에 그대로 저장되어 있습니다.</translation>
    </message>
    <message>
        <source>预设文件 %1 超过 %2 页：窗口显示每个预设文件的前 %2 页，其余页面仍保存在该预设文件中。</source>
        <translation>프로필 %1에 %2페이지가 넘습니다. 창에는 각 프로필의 처음 %2페이지가 표시되며 나머지 페이지는 프로필에 그대로 저장되어 있습니다.</translation>
    </message>
    <message>
        <source>“%1”（%2 页）</source>
        <translation>“%1”(%2페이지)</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TikoraStrTranslations</name>
    <message>
        <source>正在连接蓝牙设备...</source>
        <translation>블루투스 장치에 연결하는 중...</translation>
    </message>
    <message>
        <source>正在扫描Wi-Fi...</source>
        <translation>Wi-Fi 검색 중...</translation>
    </message>
    <message>
        <source>正在扫描蓝牙设备...</source>
        <translation>블루투스 장치 검색 중...</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>알 수 없는 장치</translation>
    </message>
    <message>
        <source>无 Wi-Fi 硬件</source>
        <translation>Wi-Fi 하드웨어 없음</translation>
    </message>
    <message>
        <source>Wi-Fi 已启用</source>
        <translation>Wi-Fi 사용</translation>
    </message>
    <message>
        <source>Wi-Fi 已禁用</source>
        <translation>Wi-Fi 사용 안 함</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>授权</source>
        <translation>권한 부여</translation>
    </message>
    <message>
        <source>添加WiFi设备</source>
        <translation>Wi-Fi 장치 추가</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>알림</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>正在下载固件包，退出后将终止升级流程，确认退出？</source>
        <translation>펌웨어 패키지를 다운로드하는 중입니다. 닫으면 업그레이드가 중단됩니다. 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>正在升级固件，现在退出可能会导致升级失败。</source>
        <translation>펌웨어를 업그레이드하는 중입니다. 지금 닫으면 업그레이드에 실패할 수 있습니다.</translation>
    </message>
    <message>
        <source>确认退出</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>继续升级</source>
        <translation>업그레이드 계속</translation>
    </message>
    <message>
        <source>设备已离线</source>
        <translation>장치가 오프라인 상태입니다</translation>
    </message>
    <message>
        <source>更多建议</source>
        <translation>추가 도움말</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>펌웨어 업데이트</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. OTA 升级过程中触发返回操作，将会终止本次升级；
5. 升级时TX麦克风与RX接收器距离请勿超过1米，防止信号减弱造成升级失败。</source>
        <translation>1. 업데이트 중에는 소프트웨어를 포그라운드에서 실행하고 종료하거나 백그라운드로 전환하지 마세요;
2. 업데이트하는 동안 소프트웨어와 기기의 연결을 유지하세요;
3. 업데이트 전에 기기 배터리가 30% 이상인지 확인하세요;
4. OTA 업데이트 중 뒤로 가기를 하면 업데이트가 중단됩니다;
5. 업데이트 중에는 TX 마이크와 RX 수신기의 거리를 1미터 이내로 유지하여 신호 약화로 인한 실패를 막으세요.</translation>
    </message>
    <message>
        <source>未检测到RX接收器连接，请确认RX接收器已正确连接电脑后再试。</source>
        <translation>RX 수신기 연결이 감지되지 않았습니다. RX 수신기가 컴퓨터에 올바르게 연결되어 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>TX</source>
        <translation>TX</translation>
    </message>
    <message>
        <source>RX</source>
        <translation>RX</translation>
    </message>
    <message>
        <source>1. Optimize some known issues to improve User Experience.
2. Solve the problem of inconsistent linkage.</source>
        <translation>1. 일부 알려진 문제를 개선하여 사용자 경험을 향상했습니다.
2. 연동이 일치하지 않는 문제를 해결했습니다.</translation>
    </message>
    <message>
        <source>下载中</source>
        <translation>다운로드 중</translation>
    </message>
    <message>
        <source>为确保升级成功，请不要关闭或切换至后台</source>
        <translation>업데이트가 성공하도록 소프트웨어를 닫거나 백그라운드로 전환하지 마세요</translation>
    </message>
    <message>
        <source>升级中</source>
        <translation>업데이트 중</translation>
    </message>
    <message>
        <source>升级失败</source>
        <translation>업데이트 실패</translation>
    </message>
    <message>
        <source>升级失败: %1</source>
        <translation>업데이트 실패: %1</translation>
    </message>
    <message>
        <source>网络异常，请检查电脑网络连接后重试。</source>
        <translation>네트워크 오류입니다. 컴퓨터의 네트워크 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>TX and RX</source>
        <translation>TX 및 RX</translation>
    </message>
    <message>
        <source>TX升级中，请勿断开连接…（共 4 步，第 3 步）</source>
        <translation>TX 업데이트 중입니다. 연결을 끊지 마세요… (4단계 중 3단계)</translation>
    </message>
    <message>
        <source>RX升级中，请勿断开连接…（共 4 步，第 4 步）</source>
        <translation>RX 업데이트 중입니다. 연결을 끊지 마세요… (4단계 중 4단계)</translation>
    </message>
    <message>
        <source>正在下载TX固件</source>
        <translation>TX 펌웨어 다운로드 중</translation>
    </message>
    <message>
        <source>TX固件下载中…（共 4 步，第 1 步）</source>
        <translation>TX 펌웨어 다운로드 중… (4단계 중 1단계)</translation>
    </message>
    <message>
        <source>正在下载RX固件</source>
        <translation>RX 펌웨어 다운로드 중</translation>
    </message>
    <message>
        <source>RX固件下载中…（共 4 步，第 2 步）</source>
        <translation>RX 펌웨어 다운로드 중… (4단계 중 2단계)</translation>
    </message>
    <message>
        <source>RX固件下载失败</source>
        <translation>RX 펌웨어 다운로드 실패</translation>
    </message>
    <message>
        <source>TX固件下载失败</source>
        <translation>TX 펌웨어 다운로드 실패</translation>
    </message>
    <message>
        <source>升级超时,请保持设备连接稳定后重新尝试。</source>
        <translation>업데이트 시간이 초과되었습니다. 기기 연결을 안정적으로 유지한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>未检测到设备连接,请确认设备已正确连接电脑后再试。</source>
        <translation>기기 연결이 감지되지 않았습니다. 기기가 컴퓨터에 올바르게 연결되어 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>1. 升级期间请保持软件前台运行，请勿关闭程序或将其切至后台；
2. 全程维持软件与设备处于已连接状态；
3. 升级前请确认设备电量高于30%，保障升级顺利完成；
4. 在升级过程中，请不要插拔 USB，否则会升级失败</source>
        <translation>1. 업데이트 중에는 소프트웨어를 포그라운드에서 실행하고 종료하거나 백그라운드로 전환하지 마세요;
2. 업데이트하는 동안 소프트웨어와 기기의 연결을 유지하세요;
3. 업데이트 전에 기기 배터리가 30% 이상인지 확인하세요;
4. 업데이트 중에는 USB를 연결하거나 분리하지 마세요. 업데이트가 실패합니다</translation>
    </message>
    <message>
        <source>固件</source>
        <translation>펌웨어</translation>
    </message>
    <message>
        <source>%1 已是最新版本</source>
        <translation>%1은(는) 최신 버전입니다</translation>
    </message>
    <message>
        <source>设备已离线，升级失败</source>
        <translation>기기가 오프라인입니다. 업데이트에 실패했습니다.</translation>
    </message>
    <message>
        <source>Restarting, please wait</source>
        <translation>다시 시작하는 중입니다. 잠시 기다려 주세요</translation>
    </message>
    <message>
        <source>已是最新版本</source>
        <translation>최신 버전</translation>
    </message>
    <message>
        <source>Updating Bluetooth firmware for your %1 device, please do not turn off Bluetooth.
During the update please keep:
• Computer not entering sleep or lock screen
• Do not operate device buttons
Tip: Please ensure sufficient battery and stable connection.</source>
        <translation>%1 기기의 블루투스 펌웨어를 업데이트하는 중입니다. 블루투스를 끄지 마세요.
업데이트 중에는:
• 컴퓨터가 절전 또는 화면 잠금 상태가 되지 않게 하세요
• 기기 버튼을 조작하지 마세요
팁: 배터리가 충분하고 연결이 안정적인지 확인하세요.</translation>
    </message>
    <message>
        <source>版本描述</source>
        <translation>버전 설명</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>%1 有新版本固件可更新</source>
        <translation>%1의 새 펌웨어가 있습니다</translation>
    </message>
    <message>
        <source>升级成功</source>
        <translation>업데이트 성공</translation>
    </message>
    <message>
        <source>当前固件无法完成升级,请重新尝试；</source>
        <translation>현재 펌웨어를 업데이트할 수 없습니다. 다시 시도하세요.</translation>
    </message>
    <message>
        <source>升级提示</source>
        <translation>업데이트 안내</translation>
    </message>
    <message>
        <source>设备电量低于30%。请先充电后再尝试升级。</source>
        <translation>기기 배터리가 30% 미만입니다. 충전한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>图片文件</source>
        <translation>이미지 파일</translation>
    </message>
    <message>
        <source>MQTT 地址</source>
        <translation>MQTT 주소</translation>
    </message>
    <message>
        <source>请输入MQTT 地址</source>
        <translation>MQTT 주소를 입력하세요</translation>
    </message>
    <message>
        <source>MQTT 端口</source>
        <translation>MQTT 포트</translation>
    </message>
    <message>
        <source>请输入MQTT 端口</source>
        <translation>MQTT 포트를 입력하세요</translation>
    </message>
    <message>
        <source>用户名</source>
        <translation>사용자 이름</translation>
    </message>
    <message>
        <source>可选</source>
        <translation>선택 사항</translation>
    </message>
    <message>
        <source>密码</source>
        <translation>비밀번호</translation>
    </message>
    <message>
        <source>MQTT 前缀</source>
        <translation>MQTT 접두사</translation>
    </message>
    <message>
        <source>请输入MQTT 前缀</source>
        <translation>MQTT 접두사를 입력하세요</translation>
    </message>
    <message>
        <source>HA 自动发现</source>
        <translation>HA 자동 검색</translation>
    </message>
    <message>
        <source>开</source>
        <translation>켜기</translation>
    </message>
    <message>
        <source>关</source>
        <translation>끄기</translation>
    </message>
    <message>
        <source>如何使用？</source>
        <translation>사용 방법</translation>
    </message>
    <message>
        <source>用户ID</source>
        <translation>사용자 ID</translation>
    </message>
    <message>
        <source>请输入用户ID</source>
        <translation>사용자 ID를 입력하세요</translation>
    </message>
    <message>
        <source>请输入Token</source>
        <translation>토큰을 입력하세요</translation>
    </message>
    <message>
        <source>如何获取用户ID？</source>
        <translation>사용자 ID를 얻는 방법</translation>
    </message>
    <message>
        <source>用户ID不能为空</source>
        <translation>사용자 ID는 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>Token不能为空</source>
        <translation>토큰은 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>请输入用户名</source>
        <translation>사용자 이름을 입력하세요</translation>
    </message>
    <message>
        <source>请输入密码</source>
        <translation>비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>服务器地址</source>
        <translation>서버 주소</translation>
    </message>
    <message>
        <source>请输入服务器地址</source>
        <translation>서버 주소를 입력하세요</translation>
    </message>
    <message>
        <source>如何获取账号信息？</source>
        <translation>계정 정보를 얻는 방법</translation>
    </message>
    <message>
        <source>用户名不能为空</source>
        <translation>사용자 이름은 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>密码不能为空</source>
        <translation>비밀번호는 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>服务器地址不能为空</source>
        <translation>서버 주소는 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>url</source>
        <translation>URL</translation>
    </message>
    <message>
        <source>请输入Url</source>
        <translation>URL을 입력하세요</translation>
    </message>
    <message>
        <source>URL不能为空</source>
        <translation>URL은 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>选择图片</source>
        <translation>이미지 선택</translation>
    </message>
    <message>
        <source>时间格式</source>
        <translation>시간 형식</translation>
    </message>
    <message>
        <source>城市</source>
        <translation>도시</translation>
    </message>
    <message>
        <source>API密钥</source>
        <translation>API 키</translation>
    </message>
    <message>
        <source>温度</source>
        <translation>온도</translation>
    </message>
    <message>
        <source>湿度</source>
        <translation>습도</translation>
    </message>
    <message>
        <source>气压</source>
        <translation>기압</translation>
    </message>
    <message>
        <source>空气质量</source>
        <translation>대기질</translation>
    </message>
    <message>
        <source>专注时长（分钟）</source>
        <translation>집중 시간(분)</translation>
    </message>
    <message>
        <source>休息时长（分钟）</source>
        <translation>휴식 시간(분)</translation>
    </message>
    <message>
        <source>闹钟</source>
        <translation>알람</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>시간</translation>
    </message>
    <message>
        <source>重复</source>
        <translation>반복</translation>
    </message>
    <message>
        <source>每天</source>
        <translation>매일</translation>
    </message>
    <message>
        <source>工作日</source>
        <translation>평일</translation>
    </message>
    <message>
        <source>周末</source>
        <translation>주말</translation>
    </message>
    <message>
        <source>自定义</source>
        <translation>사용자 지정</translation>
    </message>
    <message>
        <source>周一</source>
        <translation>월</translation>
    </message>
    <message>
        <source>周二</source>
        <translation>화</translation>
    </message>
    <message>
        <source>周三</source>
        <translation>수</translation>
    </message>
    <message>
        <source>周四</source>
        <translation>목</translation>
    </message>
    <message>
        <source>周五</source>
        <translation>금</translation>
    </message>
    <message>
        <source>周六</source>
        <translation>토</translation>
    </message>
    <message>
        <source>周日</source>
        <translation>일</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>확인</translation>
    </message>
    <message>
        <source>添加闹钟</source>
        <translation>알람 추가</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
    <message>
        <source>修改</source>
        <translation>수정</translation>
    </message>
    <message>
        <source>图片编辑</source>
        <translation>이미지 편집기</translation>
    </message>
    <message>
        <source>修改图片</source>
        <translation>이미지 편집</translation>
    </message>
    <message>
        <source>图片预览</source>
        <translation>이미지 미리보기</translation>
    </message>
    <message>
        <source>重新上传</source>
        <translation>다시 업로드</translation>
    </message>
    <message>
        <source>图片导入</source>
        <translation>이미지 가져오기</translation>
    </message>
    <message>
        <source>点击或拖拽图片到此处上传，支持拓展名为jpg、png，大小为52*16像素</source>
        <translation>클릭하거나 이미지를 여기로 끌어 업로드하세요. .jpg, .png 지원, 크기 52x16 픽셀</translation>
    </message>
    <message>
        <source>链接导入</source>
        <translation>링크 가져오기</translation>
    </message>
    <message>
        <source>请输入作品链接</source>
        <translation>작품 링크를 입력하세요</translation>
    </message>
    <message>
        <source>如何获取DIY图像作品？</source>
        <translation>DIY 이미지 작품을 얻는 방법</translation>
    </message>
    <message>
        <source>上传记录</source>
        <translation>업로드 기록</translation>
    </message>
    <message>
        <source>最多添加 %1 个闹钟</source>
        <translation>알람은 최대 %1개까지 추가할 수 있습니다</translation>
    </message>
    <message>
        <source>点击搜索</source>
        <translation>클릭하여 검색</translation>
    </message>
    <message>
        <source>%1 级</source>
        <translation>%1단계</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>초</translation>
    </message>
    <message>
        <source>%1 档</source>
        <translation>%1단계</translation>
    </message>
    <message>
        <source>高</source>
        <translation>높음</translation>
    </message>
    <message>
        <source>中</source>
        <translation>중간</translation>
    </message>
    <message>
        <source>低</source>
        <translation>낮음</translation>
    </message>
    <message>
        <source>不翻页</source>
        <translation>페이지 넘김 없음</translation>
    </message>
    <message>
        <source>连接中...</source>
        <translation>연결 중...</translation>
    </message>
    <message>
        <source>没有找到设备</source>
        <translation>기기를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>请确认设备已开机。如仍无法搜索到设备，</source>
        <translation>기기가 켜져 있는지 확인하세요. 그래도 기기를 찾을 수 없으면</translation>
    </message>
    <message>
        <source>可前往</source>
        <translation>자세한 내용은 </translation>
    </message>
    <message>
        <source>帮助中心</source>
        <translation>도움말 센터</translation>
    </message>
    <message>
        <source>查看完整排查步骤。</source>
        <translation>에서 전체 문제 해결 단계를 확인하세요.</translation>
    </message>
    <message>
        <source>重新搜索</source>
        <translation>다시 검색</translation>
    </message>
    <message>
        <source>设备连接</source>
        <translation>기기 연결</translation>
    </message>
    <message>
        <source>设备正在连接Wi-Fi路由器</source>
        <translation>기기가 Wi-Fi 라우터에 연결하는 중입니다</translation>
    </message>
    <message>
        <source>如果进度停留在100%，可以尝试以下步骤：</source>
        <translation>진행률이 100%에서 멈추면 다음 단계를 시도해 보세요:</translation>
    </message>
    <message>
        <source>1、PWD ERR：Wi-Fi信息有误，请核对名称和密码。</source>
        <translation>1. PWD ERR: Wi-Fi 정보가 올바르지 않습니다. 이름과 비밀번호를 확인하세요.</translation>
    </message>
    <message>
        <source>2、WEAK：信号弱，请靠近路由器操作。</source>
        <translation>2. WEAK: 신호가 약합니다. 라우터 가까이에서 진행하세요.</translation>
    </message>
    <message>
        <source>仍无法解决？</source>
        <translation>여전히 해결되지 않나요? </translation>
    </message>
    <message>
        <source>点击查看完整排查方案</source>
        <translation>전체 문제 해결 가이드 보기</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>기기 목록</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>연결</translation>
    </message>
    <message>
        <source>设备配网指导</source>
        <translation>기기 네트워크 설정 안내</translation>
    </message>
    <message>
        <source>第一步：请使用附送的电源适配器...</source>
        <translation>1단계: 제공된 전원 어댑터를 사용하세요...</translation>
    </message>
    <message>
        <source>第二步：请确保设备已经进入配网状态...</source>
        <translation>2단계: 기기가 네트워크 설정 모드에 들어갔는지 확인하세요...</translation>
    </message>
    <message>
        <source>---确保设备在路由器10米范围内...</source>
        <translation>---기기가 라우터에서 10미터 이내에 있는지 확인하세요...</translation>
    </message>
    <message>
        <source>---检查您的路由器是否正常运行...</source>
        <translation>---라우터가 정상적으로 작동하는지 확인하세요...</translation>
    </message>
    <message>
        <source>---检查您的设备是否远离任何会造成干扰的设备...</source>
        <translation>---기기가 간섭을 일으킬 수 있는 장치에서 떨어져 있는지 확인하세요...</translation>
    </message>
    <message>
        <source>已进入配对状态，进行配网</source>
        <translation>페어링 모드에 들어갔습니다. 네트워크 설정하기</translation>
    </message>
    <message>
        <source>设备离线</source>
        <translation>기기 오프라인</translation>
    </message>
    <message>
        <source>请尝试以下操作重新连接设备</source>
        <translation>다음 방법으로 기기를 다시 연결해 보세요</translation>
    </message>
    <message>
        <source>请将设备接通电源，或将设备断电后重新通电</source>
        <translation>기기에 전원을 연결하거나, 전원을 껐다가 다시 켜세요</translation>
    </message>
    <message>
        <source>更多离线原因</source>
        <translation>기타 오프라인 원인</translation>
    </message>
    <message>
        <source>1.请确认路由器/网关已正常接电并连接网络，或尝试重启路由器/网关。</source>
        <translation>1.라우터/게이트웨이에 전원이 들어와 있고 네트워크에 연결되어 있는지 확인하거나 다시 시작해 보세요.</translation>
    </message>
    <message>
        <source>2.如果更换过 Wi-Fi 名称或密码，请重新绑定设备。</source>
        <translation>2.Wi-Fi 이름이나 비밀번호를 변경했다면 기기를 다시 연결하세요.</translation>
    </message>
    <message>
        <source>3.重新绑定设备</source>
        <translation>3.기기 다시 연결</translation>
    </message>
    <message>
        <source>查看详情</source>
        <translation>자세히 보기</translation>
    </message>
    <message>
        <source>若仍无法解决</source>
        <translation>그래도 해결되지 않으면</translation>
    </message>
    <message>
        <source>请查看</source>
        <translation>다음을 확인하세요:</translation>
    </message>
    <message>
        <source>常见问题</source>
        <translation>자주 묻는 질문</translation>
    </message>
    <message>
        <source>请开启蓝牙</source>
        <translation>블루투스를 켜 주세요</translation>
    </message>
    <message>
        <source>以便于查找附近的蓝牙设备</source>
        <translation>주변 블루투스 기기를 찾을 수 있도록 합니다</translation>
    </message>
    <message>
        <source>立即开启</source>
        <translation>지금 켜기</translation>
    </message>
    <message>
        <source>请开启Wi-Fi</source>
        <translation>Wi-Fi를 켜 주세요</translation>
    </message>
    <message>
        <source>以便于对设备Wi-Fi配网</source>
        <translation>기기의 Wi-Fi를 설정할 수 있도록 합니다</translation>
    </message>
    <message>
        <source>请开启位置</source>
        <translation>위치를 켜 주세요</translation>
    </message>
    <message>
        <source>以便于查找附近的 Wi-Fi 设备</source>
        <translation>주변 Wi-Fi 기기를 찾을 수 있도록 합니다</translation>
    </message>
    <message>
        <source>无法扫描蓝牙设备</source>
        <translation>블루투스 기기를 검색할 수 없습니다</translation>
    </message>
    <message>
        <source>当前电脑未配备蓝牙硬件，因此无法发现或连接 Tikora 时钟等蓝牙设备。

解决方法：
购买一个 USB 蓝牙 5.0 适配器。
插入电脑 USB 接口并安装驱动（多数即插即用）。
重启 TaveloDeck 后重试。</source>
        <translation>이 컴퓨터에는 블루투스 하드웨어가 없어 Tikora 시계 같은 블루투스 기기를 찾거나 연결할 수 없습니다.

해결 방법:
USB 블루투스 5.0 어댑터를 구입하세요.
컴퓨터의 USB 포트에 꽂고 드라이버를 설치하세요(대부분 바로 작동합니다).
TaveloDeck을 다시 시작한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>配网受限</source>
        <translation>네트워크 설정 제한</translation>
    </message>
    <message>
        <source>当前电脑未连接Wi-Fi，无法自动配网
请在已连接2.4Gz Wi-Fi的设备上运行本软件</source>
        <translation>이 컴퓨터는 Wi-Fi에 연결되어 있지 않아 네트워크를 자동으로 설정할 수 없습니다
2.4GHz Wi-Fi에 연결된 기기에서 이 소프트웨어를 실행하세요</translation>
    </message>
    <message>
        <source>自动搜寻设备中....</source>
        <translation>기기 자동 검색 중....</translation>
    </message>
    <message>
        <source>请尽量靠近要添加的设备</source>
        <translation>추가할 기기에 최대한 가까이 있어 주세요</translation>
    </message>
    <message>
        <source>Wi-Fi 配置</source>
        <translation>Wi-Fi 구성</translation>
    </message>
    <message>
        <source>设置 Wi-Fi</source>
        <translation>Wi-Fi 설정</translation>
    </message>
    <message>
        <source>Wi-Fi 名称</source>
        <translation>Wi-Fi 이름</translation>
    </message>
    <message>
        <source>Wi-Fi 密码</source>
        <translation>Wi-Fi 비밀번호</translation>
    </message>
    <message>
        <source>请选择 Wi-Fi</source>
        <translation>Wi-Fi를 선택하세요</translation>
    </message>
    <message>
        <source>请输入 Wi-Fi 密码</source>
        <translation>Wi-Fi 비밀번호를 입력하세요</translation>
    </message>
    <message>
        <source>设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi</source>
        <translation>기기는 2.4GHz Wi-Fi만 지원하므로 5GHz Wi-Fi는 제외했습니다</translation>
    </message>
    <message>
        <source>Wi-Fi 信息有误，请核对名称和密码</source>
        <translation>Wi-Fi 정보가 올바르지 않습니다. 이름과 비밀번호를 확인하세요</translation>
    </message>
    <message>
        <source>可用网络</source>
        <translation>사용 가능한 네트워크</translation>
    </message>
    <message>
        <source>不可用网络</source>
        <translation>사용할 수 없는 네트워크</translation>
    </message>
    <message numerus="yes">
        <source>已隐藏%n个 不可用网络</source>
        <translation>
            <numerusform>사용할 수 없는 네트워크 %n개 숨김</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>已显示%n个 不可用网络</source>
        <translation>
            <numerusform>사용할 수 없는 네트워크 %n개 표시</numerusform>
        </translation>
    </message>
    <message>
        <source>显示</source>
        <translation>표시</translation>
    </message>
    <message>
        <source>不显示</source>
        <translation>표시 안 함</translation>
    </message>
    <message>
        <source>时</source>
        <translation>시</translation>
    </message>
    <message>
        <source>分</source>
        <translation>분</translation>
    </message>
    <message>
        <source>屏幕亮度</source>
        <translation>화면 밝기</translation>
    </message>
    <message>
        <source>音量</source>
        <translation>볼륨</translation>
    </message>
    <message>
        <source>自动翻页速率</source>
        <translation>자동 페이지 넘김 간격</translation>
    </message>
    <message>
        <source>滚动速率</source>
        <translation>스크롤 속도</translation>
    </message>
    <message>
        <source>时区设置</source>
        <translation>시간대</translation>
    </message>
    <message>
        <source>日期格式</source>
        <translation>날짜 형식</translation>
    </message>
    <message>
        <source>显示星期</source>
        <translation>요일 표시</translation>
    </message>
    <message>
        <source>一周第一天</source>
        <translation>한 주의 시작일</translation>
    </message>
    <message>
        <source>低电量自动休眠</source>
        <translation>배터리 부족 시 자동 절전</translation>
    </message>
    <message>
        <source>夜间模式</source>
        <translation>야간 모드</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>시작 시간</translation>
    </message>
    <message>
        <source>结束时间</source>
        <translation>종료 시간</translation>
    </message>
    <message>
        <source>开始和结束时间不能相同，请调整后重试</source>
        <translation>시작 시간과 종료 시간은 같을 수 없습니다. 조정 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>本机信息</source>
        <translation>기기 정보</translation>
    </message>
    <message>
        <source>设备型号</source>
        <translation>모델</translation>
    </message>
    <message>
        <source>序列号</source>
        <translation>일련번호</translation>
    </message>
    <message>
        <source>固件版本</source>
        <translation>펌웨어 버전</translation>
    </message>
    <message>
        <source>IP地址</source>
        <translation>IP 주소</translation>
    </message>
    <message>
        <source>Mac地址</source>
        <translation>MAC 주소</translation>
    </message>
    <message>
        <source>Wi-Fi设置</source>
        <translation>Wi-Fi 설정</translation>
    </message>
    <message>
        <source>重置WiFi</source>
        <translation>Wi-Fi 재설정</translation>
    </message>
    <message>
        <source>未检测到设备</source>
        <translation>기기를 찾을 수 없음</translation>
    </message>
    <message>
        <source>小红书粉丝数</source>
        <translation>Xiaohongshu 팔로워 수</translation>
    </message>
    <message>
        <source>Bilibili粉丝数</source>
        <translation>Bilibili 팔로워 수</translation>
    </message>
    <message>
        <source>微博粉丝数</source>
        <translation>Weibo 팔로워 수</translation>
    </message>
    <message>
        <source>抖音粉丝数</source>
        <translation>Douyin 팔로워 수</translation>
    </message>
    <message>
        <source>YouTube粉丝数</source>
        <translation>YouTube 팔로워 수</translation>
    </message>
    <message>
        <source>Instagram粉丝数</source>
        <translation>Instagram 팔로워 수</translation>
    </message>
    <message>
        <source>Facebook粉丝数</source>
        <translation>Facebook 팔로워 수</translation>
    </message>
    <message>
        <source>TikTok粉丝数</source>
        <translation>TikTok 팔로워 수</translation>
    </message>
    <message>
        <source>X粉丝数</source>
        <translation>X 팔로워 수</translation>
    </message>
    <message>
        <source>飞书</source>
        <translation>Feishu</translation>
    </message>
    <message>
        <source>钉钉</source>
        <translation>DingTalk</translation>
    </message>
    <message>
        <source>企业微信</source>
        <translation>WeCom</translation>
    </message>
    <message>
        <source>Google日历</source>
        <translation>Google 캘린더</translation>
    </message>
    <message>
        <source>iCloud日历</source>
        <translation>iCloud 캘린더</translation>
    </message>
    <message>
        <source>Outlook</source>
        <translation>Outlook</translation>
    </message>
    <message>
        <source>图像创作</source>
        <translation>이미지 제작</translation>
    </message>
    <message>
        <source>MQTT</source>
        <translation>MQTT</translation>
    </message>
    <message>
        <source>世界时间</source>
        <translation>세계 시간</translation>
    </message>
    <message>
        <source>天气</source>
        <translation>날씨</translation>
    </message>
    <message>
        <source>记分板</source>
        <translation>점수판</translation>
    </message>
    <message>
        <source>秒表</source>
        <translation>스톱워치</translation>
    </message>
    <message>
        <source>番茄时钟</source>
        <translation>뽀모도로 타이머</translation>
    </message>
    <message>
        <source>BUSY时钟</source>
        <translation>BUSY 시계</translation>
    </message>
    <message>
        <source>拾音灯</source>
        <translation>사운드 라이트</translation>
    </message>
    <message>
        <source>电池电量</source>
        <translation>배터리 잔량</translation>
    </message>
    <message>
        <source>本地IP</source>
        <translation>로컬 IP</translation>
    </message>
    <message>
        <source>专注</source>
        <translation>집중</translation>
    </message>
    <message>
        <source>放松</source>
        <translation>휴식</translation>
    </message>
    <message>
        <source>BUSY</source>
        <translation>BUSY</translation>
    </message>
    <message>
        <source>REST</source>
        <translation>REST</translation>
    </message>
    <message>
        <source>永久（每天）</source>
        <translation>매일</translation>
    </message>
    <message>
        <source>工作日（周一至周五）</source>
        <translation>평일 (월~금)</translation>
    </message>
    <message>
        <source>非工作日（周六、周日）</source>
        <translation>주말 (토, 일)</translation>
    </message>
    <message>
        <source>一</source>
        <translation>월</translation>
    </message>
    <message>
        <source>二</source>
        <translation>화</translation>
    </message>
    <message>
        <source>三</source>
        <translation>수</translation>
    </message>
    <message>
        <source>四</source>
        <translation>목</translation>
    </message>
    <message>
        <source>五</source>
        <translation>금</translation>
    </message>
    <message>
        <source>六</source>
        <translation>토</translation>
    </message>
    <message>
        <source>日</source>
        <translation>일</translation>
    </message>
    <message>
        <source>周</source>
        <translation>周</translation>
    </message>
    <message>
        <source>编辑闹钟</source>
        <translation>알람 편집</translation>
    </message>
    <message>
        <source>暂无闹钟，点击下方按钮添加</source>
        <translation>알람이 없습니다. 아래 버튼으로 추가하세요</translation>
    </message>
    <message>
        <source>如何获取Api Key</source>
        <translation>Api Key 받는 방법</translation>
    </message>
    <message>
        <source>气温</source>
        <translation>기온</translation>
    </message>
    <message>
        <source>空气质量指数</source>
        <translation>대기질 지수</translation>
    </message>
    <message>
        <source>城市不能为空</source>
        <translation>도시를 비워 둘 수 없습니다</translation>
    </message>
    <message>
        <source>城市搜索</source>
        <translation>도시 검색</translation>
    </message>
    <message>
        <source>暂无搜索结果</source>
        <translation>검색 결과가 없습니다</translation>
    </message>
    <message>
        <source>请输入城市名称</source>
        <translation>도시 이름을 입력하세요</translation>
    </message>
    <message>
        <source>收起</source>
        <translation>접기</translation>
    </message>
    <message>
        <source>只支持2.4GHzWi-Fi</source>
        <translation>2.4GHz Wi-Fi만 지원</translation>
    </message>
    <message>
        <source>WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。</source>
        <translation>WM415는 2.4GHz 기기로 5GHz Wi-Fi에 연결할 수 없습니다. 지원되지 않는 네트워크는 제외했습니다.</translation>
    </message>
    <message>
        <source>双频合一</source>
        <translation>듀얼 밴드 통합</translation>
    </message>
    <message>
        <source>如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。</source>
        <translation>라우터가 2.4GHz와 5GHz에 같은 이름을 쓰는 경우 라우터 설정에서 2.4GHz 네트워크를 따로 켜세요.</translation>
    </message>
    <message>
        <source>查看设置教程</source>
        <translation>설정 가이드 보기</translation>
    </message>
    <message>
        <source>Wi-Fi 名称不能包含控制字符</source>
        <translation>Wi-Fi 이름에는 제어 문자를 사용할 수 없습니다</translation>
    </message>
    <message>
        <source>Wi-Fi 名称须为 1 到 32 个字节</source>
        <translation>Wi-Fi 이름은 1~32바이트여야 합니다</translation>
    </message>
    <message>
        <source>Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数</source>
        <translation>Wi-Fi 비밀번호는 영문자, 숫자 또는 기호 8~63자 또는 16진수 64자리여야 합니다</translation>
    </message>
    <message>
        <source>无法找到设备，请确保设备已开启蓝牙并靠近电脑。</source>
        <translation>장치를 찾을 수 없습니다. 장치의 블루투스가 켜져 있고 컴퓨터 가까이에 있는지 확인하세요.</translation>
    </message>
    <message>
        <source>连接设备失败，请确保设备已开机并靠近电脑后重试。</source>
        <translation>장치에 연결하지 못했습니다. 장치가 켜져 있고 컴퓨터 가까이에 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>无法读取时钟数据文件 %1，时钟的设置暂时无法保存。本次的更改会在该文件可以读取后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>시계 데이터 파일 %1을(를) 읽을 수 없어 지금은 시계 설정을 저장할 수 없습니다. 이번 세션의 변경 사항은 파일을 읽을 수 있게 되면 저장되며, 그 전에 애플리케이션을 종료하면 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>时钟图片文件夹 %1 是符号链接，时钟的设置暂时无法保存。本次的更改会在它恢复为普通文件夹后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>시계 사진 폴더 %1이(가) 심볼릭 링크여서 지금은 시계 설정을 저장할 수 없습니다. 이번 세션의 변경 사항은 일반 폴더로 돌아오면 저장되며, 그 전에 애플리케이션을 종료하면 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>无法写入 %1，时钟的设置暂时无法保存。本次的更改会在可以写入后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>%1에 쓸 수 없어 지금은 시계 설정을 저장할 수 없습니다. 이번 세션의 변경 사항은 쓸 수 있게 되면 저장되며, 그 전에 애플리케이션을 종료하면 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>等待保存到时钟数据文件 %1 的更改过多，本次运行中此后的更改将不会被保存。</source>
        <translation>시계 데이터 파일 %1에 저장을 기다리는 변경 사항이 너무 많아 이번 세션의 이후 변경 사항은 저장되지 않습니다.</translation>
    </message>
    <message>
        <source>本次对时钟的更改无法保存到 %1，已丢失。</source>
        <translation>이번 세션의 시계 변경 사항을 %1에 저장할 수 없어 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>时钟数据将超过 %1 能被读取的大小，时钟的设置暂时无法保存。本次的更改会在数据变小后保存；若在此之前退出程序，这些更改将会丢失。</source>
        <translation>시계 데이터가 %1에서 읽을 수 있는 크기를 넘게 되어 지금은 시계 설정을 저장할 수 없습니다. 이번 세션의 변경 사항은 데이터가 작아지면 저장되며, 그 전에 애플리케이션을 종료하면 변경 사항이 사라집니다.</translation>
    </message>
    <message>
        <source>时钟数据文件已损坏，其原样副本保存在 %1。能读出的时钟设置已保留，其余的会在时钟连接后重新读取。</source>
        <translation>시계 데이터 파일이 손상되어 원래 그대로의 사본을 %1에 보관했습니다. 읽을 수 있었던 시계 설정은 유지되며, 나머지는 시계가 연결되면 시계에서 다시 읽습니다.</translation>
    </message>
    <message>
        <source>时钟数据文件过大，不是时钟数据，已原样移到 %1。时钟的设置会在时钟连接后重新读取。</source>
        <translation>시계 데이터 파일이 시계 데이터로 보기에는 너무 커서 그대로 %1(으)로 옮겼습니다. 시계 설정은 시계가 연결되면 시계에서 다시 읽습니다.</translation>
    </message>
    <message>
        <source>部分时钟图片超出了可载入的大小，本次没有载入；时钟连接后，这里显示的图片以时钟上的为准。未载入图片的文件不会被删除，位于 %1。</source>
        <translation>일부 시계 이미지가 불러올 수 있는 크기를 넘어 이번에는 불러오지 않았습니다. 시계가 연결되면 여기에는 시계에 있는 이미지가 표시됩니다. 불러오지 않은 이미지의 파일은 삭제되지 않으며 %1에 있습니다.</translation>
    </message>
    <message>
        <source>无法把 Wi-Fi 设置交给设备:%1</source>
        <translation>Wi-Fi 설정을 기기에 전달하지 못했습니다: %1</translation>
    </message>
    <message>
        <source>局域网中有多台设备使用这个序列号，Wi-Fi 设置未发送</source>
        <translation>로컬 네트워크의 여러 기기가 이 일련번호를 사용합니다. Wi-Fi 설정을 보내지 않았습니다</translation>
    </message>
    <message>
        <source>设备不在局域网中，Wi-Fi 设置未发送；请确认设备已开机并联网后重试</source>
        <translation>기기가 로컬 네트워크에 없어 Wi-Fi 설정을 보내지 않았습니다. 기기가 켜져 있고 온라인인지 확인한 후 다시 시도하세요</translation>
    </message>
    <message>
        <source>与设备的蓝牙连接已断开，Wi-Fi 设置未发送；请返回并重新连接设备</source>
        <translation>기기와의 Bluetooth 연결이 끊겨 Wi-Fi 설정을 보내지 않았습니다. 돌아가서 기기에 다시 연결하세요</translation>
    </message>
    <message>
        <source>设备拒绝了这些设置(代码 %1)</source>
        <translation>기기가 이 설정을 거부했습니다 (코드 %1)</translation>
    </message>
    <message>
        <source>此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片</source>
        <translation>이 GIF는 너무 커서 열 수 없습니다. 더 작거나 프레임 수가 적은 이미지를 선택하세요.</translation>
    </message>
</context>
<context>
    <name>TimedProgressDialog</name>
    <message>
        <source>正在加载预设文件...</source>
        <translation>프로필 불러오는 중...</translation>
    </message>
</context>
<context>
    <name>ToastDialogImpl</name>
    <message>
        <source>保存成功</source>
        <translation>저장되었습니다</translation>
    </message>
    <message>
        <source>删除成功</source>
        <translation>삭제되었습니다</translation>
    </message>
    <message>
        <source>导入失败</source>
        <translation>가져오기 실패</translation>
    </message>
</context>
<context>
    <name>TourGuide</name>
    <message>
        <source>新手引导 %1 / 3</source>
        <translation>시작 가이드 %1 / 3</translation>
    </message>
</context>
<context>
    <name>TranslationString</name>
    <message>
        <source>按一下</source>
        <translation>한 번 누르기</translation>
    </message>
    <message>
        <source>连按两下</source>
        <translation>두 번 누르기</translation>
    </message>
    <message>
        <source>长按</source>
        <translation>길게 누르기</translation>
    </message>
    <message>
        <source>按压旋转CCW</source>
        <translation>누른 채 회전 CCW</translation>
    </message>
    <message>
        <source>旋转CCW</source>
        <translation>회전 CCW</translation>
    </message>
    <message>
        <source>按/轻按</source>
        <translation>누르기/탭</translation>
    </message>
    <message>
        <source>旋转CW</source>
        <translation>회전 CW</translation>
    </message>
    <message>
        <source>按压旋转CW</source>
        <translation>누른 채 회전 CW</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>主界面</source>
        <translation>메인 화면</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>종료</translation>
    </message>
</context>
<context>
    <name>TurnletWidget</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TypeControl</name>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>创建默认预设</source>
        <translation>기본 프로필 만들기</translation>
    </message>
    <message>
        <source>创建一个新的自定义预设文件</source>
        <translation>새 사용자 지정 프로필 만들기</translation>
    </message>
    <message>
        <source>创建关联预设</source>
        <translation>연결된 프로필 만들기</translation>
    </message>
    <message>
        <source>创建一个预设文件关联已有的应用程序</source>
        <translation>기존 애플리케이션에 연결된 프로필 만들기</translation>
    </message>
    <message>
        <source>导入本地预设</source>
        <translation>로컬 프로필 가져오기</translation>
    </message>
    <message>
        <source>从电脑本地导入您的预设文件</source>
        <translation>컴퓨터에서 프로필 가져오기</translation>
    </message>
</context>
<context>
    <name>TypeWidget</name>
    <message>
        <source>预设文件名字不能为空，请重新输入</source>
        <translation>프로필 이름은 비워 둘 수 없습니다. 다시 입력하세요</translation>
    </message>
    <message>
        <source>该名称已被占用，请重试</source>
        <translation>이미 사용 중인 이름입니다. 다시 시도하세요</translation>
    </message>
</context>
<context>
    <name>UiStrings</name>
    <message>
        <source>功能类型匹配</source>
        <translation>기능 유형 맞추기</translation>
    </message>
    <message>
        <source>功能类型与设备键位对应</source>
        <translation>기능 유형마다 맞는 조작부가 있습니다</translation>
    </message>
    <message>
        <source>旋钮功能，仅支持拖拽至旋钮键位；</source>
        <translation>노브 기능은 노브에만 놓을 수 있습니다.</translation>
    </message>
    <message>
        <source>按键功能，仅支持拖拽至按键键位。</source>
        <translation>키 기능은 키에만 놓을 수 있습니다.</translation>
    </message>
    <message>
        <source>全新 POP 功能</source>
        <translation>새로운 POP 기능</translation>
    </message>
    <message>
        <source>快速切换插件或预设</source>
        <translation>플러그인이나 프리셋을 빠르게 전환</translation>
    </message>
    <message>
        <source>按键唤出弹窗 → 旋钮选择 → 按压旋钮确认</source>
        <translation>키를 눌러 팝업 열기 → 노브를 돌려 선택 → 노브를 눌러 확인</translation>
    </message>
    <message>
        <source>功能弹窗</source>
        <translation>기능 팝업</translation>
    </message>
    <message>
        <source>鼠标双击进入设置</source>
        <translation>두 번 클릭하여 설정 열기</translation>
    </message>
    <message>
        <source>将插件或预设拖入圆环，即可完成配置</source>
        <translation>플러그인이나 프리셋을 링으로 끌어 설정하세요</translation>
    </message>
    <message>
        <source>预设弹窗</source>
        <translation>프리셋 팝업</translation>
    </message>
    <message>
        <source>快速切换预设</source>
        <translation>프리셋을 빠르게 전환</translation>
    </message>
    <message>
        <source>按顺序读取当前预设，自动分配至圆环</source>
        <translation>현재 프리셋이 순서대로 링에 배치됩니다</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>건너뛰기</translation>
    </message>
    <message>
        <source>上一步</source>
        <translation>이전</translation>
    </message>
    <message>
        <source>下一步</source>
        <translation>다음</translation>
    </message>
    <message>
        <source>开始体验</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>锁定麦克风选择</source>
        <translation>마이크 선택 잠금</translation>
    </message>
    <message>
        <source>手动绑定麦克风设备。</source>
        <translation>마이크를 직접 지정합니다.</translation>
    </message>
    <message>
        <source>开启后，系统更改麦克风时不能选择。</source>
        <translation>켜면 시스템이 마이크를 바꿔도 선택이 바뀌지 않습니다.</translation>
    </message>
    <message>
        <source>未识别到任何输入设备</source>
        <translation>입력 장치를 찾을 수 없습니다</translation>
    </message>
    <message>
        <source>不保存并退出？</source>
        <translation>저장하지 않고 닫으시겠습니까?</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>닫기</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>最近使用图片</source>
        <translation>최근 사용한 이미지</translation>
    </message>
    <message>
        <source>暂无最近使用图片</source>
        <translation>최근 사용한 이미지가 없습니다</translation>
    </message>
    <message>
        <source>该应用已有绑定预设</source>
        <translation>이 앱에는 이미 연결된 프로필이 있습니다</translation>
    </message>
    <message>
        <source>已有预设绑定此应用，新建预设将无法自动关联，是否继续创建？</source>
        <translation>이 앱에 이미 연결된 프로필이 있어 새 프로필은 자동으로 연결되지 않습니다. 계속 만드시겠습니까?</translation>
    </message>
    <message>
        <source>删除设备</source>
        <translation>장치 삭제</translation>
    </message>
    <message>
        <source>已离线</source>
        <translation>오프라인</translation>
    </message>
    <message>
        <source>完成里面的动作后，自动返回上一页面</source>
        <translation>내부 동작을 완료하면 이전 페이지로 자동 복귀</translation>
    </message>
    <message>
        <source>唤醒时显示提示文案</source>
        <translation>깨울 때 안내 문구 표시</translation>
    </message>
    <message>
        <source>提示：</source>
        <translation>참고:</translation>
    </message>
    <message>
        <source>此功能将按预设顺序自动调用配置，且不支持手动配置</source>
        <translation>이 기능은 미리 정한 순서대로 설정을 자동으로 불러오며 수동 설정은 지원하지 않습니다</translation>
    </message>
    <message>
        <source>点击开始录入键位</source>
        <translation>클릭하여 키 입력 기록 시작</translation>
    </message>
    <message>
        <source>麦克风输入：</source>
        <translation>마이크 입력:</translation>
    </message>
    <message>
        <source>鼠标左键</source>
        <translation>마우스 왼쪽 버튼</translation>
    </message>
    <message>
        <source>鼠标右键</source>
        <translation>마우스 오른쪽 버튼</translation>
    </message>
    <message>
        <source>鼠标中键</source>
        <translation>마우스 중간 버튼</translation>
    </message>
    <message>
        <source>滚轮向上</source>
        <translation>휠 위로</translation>
    </message>
    <message>
        <source>滚轮向下</source>
        <translation>휠 아래로</translation>
    </message>
    <message>
        <source>鼠标侧键前进</source>
        <translation>마우스 측면 버튼(앞으로)</translation>
    </message>
    <message>
        <source>鼠标侧键后退</source>
        <translation>마우스 측면 버튼(뒤로)</translation>
    </message>
    <message>
        <source>修饰键</source>
        <translation>보조키</translation>
    </message>
    <message>
        <source>字母</source>
        <translation>문자</translation>
    </message>
    <message>
        <source>数字符号</source>
        <translation>숫자·기호</translation>
    </message>
    <message>
        <source>功能键</source>
        <translation>기능 키</translation>
    </message>
    <message>
        <source>F键</source>
        <translation>F 키</translation>
    </message>
    <message>
        <source>数字小键盘</source>
        <translation>숫자 키패드</translation>
    </message>
    <message>
        <source>鼠标键</source>
        <translation>마우스 버튼</translation>
    </message>
    <message>
        <source>按下键位或从下方添选</source>
        <translation>키를 누르거나 아래에서 선택하세요</translation>
    </message>
    <message>
        <source>区分左/右修饰键</source>
        <translation>왼쪽/오른쪽 보조키 구분</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>저장</translation>
    </message>
    <message>
        <source>添选鼠标键位</source>
        <translation>마우스 버튼 선택</translation>
    </message>
    <message>
        <source>添加键盘键位</source>
        <translation>키보드 키 추가</translation>
    </message>
    <message>
        <source>隐藏菜单栏图标：</source>
        <translation>메뉴 막대 아이콘 숨기기:</translation>
    </message>
    <message>
        <source>是否要删除此设备？</source>
        <translation>이 장치를 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>与设备关联的配置文件将被删除。</source>
        <translation>장치와 연결된 프로필이 삭제됩니다.</translation>
    </message>
    <message>
        <source>请先断开再删除</source>
        <translation>삭제하기 전에 연결을 해제하세요</translation>
    </message>
</context>
<context>
    <name>Wait</name>
    <message>
        <source>正在等待</source>
        <translation>대기 중</translation>
    </message>
</context>
<context>
    <name>dailIndicator</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>diallabel</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>main_dial_window</name>
    <message>
        <source>MainWindow</source>
        <translation>MainWindow</translation>
    </message>
</context>
<context>
    <name>updatedlg</name>
    <message>
        <source>现在有新版本的 Tavelo Studio!</source>
        <translation>새 버전의 Tavelo Studio가 있습니다!</translation>
    </message>
    <message>
        <source>软件更新</source>
        <translation>소프트웨어 업데이트</translation>
    </message>
    <message>
        <source>Tavelo Studio %1 现在可用 -- 您的当前版本是 %2 . 
是否要立即安装?</source>
        <translation>Tavelo Studio %1을(를) 사용할 수 있습니다. 현재 버전은 %2입니다.
지금 설치하시겠습니까?</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>下载失败,可能是新版本地址异常!</source>
        <translation>다운로드에 실패했습니다. 새 버전 주소에 문제가 있을 수 있습니다!</translation>
    </message>
    <message>
        <source>确定要取消升级吗？</source>
        <translation>업그레이드를 취소하시겠습니까?</translation>
    </message>
    <message>
        <source>取消后应用将关闭，下次启动仍会提示升级哦～</source>
        <translation>취소하면 앱이 종료되며, 다음 실행 시 업그레이드 알림이 다시 표시됩니다.</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>跳过此版本</source>
        <translation>이 버전 건너뛰기</translation>
    </message>
    <message>
        <source>稍后提示</source>
        <translation>나중에 알림</translation>
    </message>
    <message>
        <source>安装更新</source>
        <translation>업데이트 설치</translation>
    </message>
    <message>
        <source>查看更新内容</source>
        <translation>업데이트 내용 보기</translation>
    </message>
    <message>
        <source>下载已拒绝:未加密的 http 地址,且没有校验值</source>
        <translation>다운로드 거부됨: 체크섬이 없는 암호화되지 않은 http 주소입니다</translation>
    </message>
    <message>
        <source>下载已拒绝:新版本的地址不被允许</source>
        <translation>다운로드 거부됨: 새 버전의 주소가 허용되지 않습니다</translation>
    </message>
    <message>
        <source>下载已拒绝:更新没有给出有效的校验值</source>
        <translation>다운로드 거부됨: 업데이트에 유효한 체크섬이 없습니다</translation>
    </message>
</context>
<context>
    <name>SearchBox</name>
    <message>
        <source>请输入城市名称</source>
        <translation>도시 이름을 입력하세요</translation>
    </message>
</context>
<context>
    <name>SearchResultList</name>
    <message>
        <source>暂无搜索结果</source>
        <translation>검색 결과가 없습니다</translation>
    </message>
</context>
<context>
    <name>citysearcher</name>
    <message>
        <source>城市搜索</source>
        <translation>도시 검색</translation>
    </message>
</context>
<context>
    <name>AccountDialog</name>
    <message>
        <source>输入验证码</source>
        <translation>인증 코드 입력</translation>
    </message>
    <message>
        <source>发送验证码</source>
        <translation>코드 보내기</translation>
    </message>
    <message>
        <source>输入手机号码或者邮箱地址</source>
        <translation>전화번호 또는 이메일 주소 입력</translation>
    </message>
    <message>
        <source>输入密码</source>
        <translation>비밀번호 입력</translation>
    </message>
    <message>
        <source>输入昵称</source>
        <translation>닉네임 입력</translation>
    </message>
    <message>
        <source>确认并登录</source>
        <translation>확인 후 로그인</translation>
    </message>
    <message>
        <source>登录</source>
        <translation>로그인</translation>
    </message>
    <message>
        <source>注册</source>
        <translation>회원가입</translation>
    </message>
    <message>
        <source>忘记密码</source>
        <translation>비밀번호 찾기</translation>
    </message>
    <message>
        <source>已有账号？</source>
        <translation>이미 계정이 있나요?</translation>
    </message>
    <message>
        <source>立即登录</source>
        <translation>지금 로그인</translation>
    </message>
    <message>
        <source>还没有账号？</source>
        <translation>아직 계정이 없나요?</translation>
    </message>
    <message>
        <source>立即注册</source>
        <translation>지금 가입</translation>
    </message>
    <message>
        <source>忘记密码？</source>
        <translation>비밀번호를 잊으셨나요?</translation>
    </message>
    <message>
        <source>返回登录</source>
        <translation>로그인으로 돌아가기</translation>
    </message>
    <message>
        <source>无法在这台电脑上保存账号。请确认磁盘有可用空间、设置文件夹可以写入，然后重试。</source>
        <translation>이 컴퓨터에 계정을 저장할 수 없습니다. 디스크에 여유 공간이 있고 설정 폴더에 쓸 수 있는지 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：只能使用 https 地址，或指向本机（localhost 或回环地址）的 http 地址。</source>
        <translation>계정 서비스 주소 %1이(가) 거부되었습니다: https 주소 또는 이 컴퓨터(localhost 또는 루프백 주소)의 http 주소만 사용할 수 있습니다.</translation>
    </message>
    <message>
        <source>账号服务的地址 %1 被拒绝：地址中不能包含用户名或密码。</source>
        <translation>계정 서비스 주소 %1이(가) 거부되었습니다: 주소에 사용자 이름이나 비밀번호를 포함할 수 없습니다.</translation>
    </message>
</context>
<context>
    <name>MarketplaceWidget</name>
    <message>
        <source>探索更多插件、预设文件、图标 </source>
        <translation>더 많은 플러그인, 프로필, 아이콘 살펴보기 </translation>
    </message>
    <message>
        <source>反馈</source>
        <translation>피드백</translation>
    </message>
    <message>
        <source>点击反馈需求</source>
        <translation>클릭하여 기능 요청하기</translation>
    </message>
    <message>
        <source>应用市场</source>
        <translation>마켓플레이스</translation>
    </message>
    <message>
        <source>Popular</source>
        <translation>인기</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>최신</translation>
    </message>
    <message>
        <source>A-Z</source>
        <translation>A-Z</translation>
    </message>
    <message>
        <source>Z-A</source>
        <translation>Z-A</translation>
    </message>
    <message>
        <source>插件</source>
        <translation>플러그인</translation>
    </message>
    <message>
        <source>预设文件</source>
        <translation>프로필</translation>
    </message>
    <message>
        <source>图标</source>
        <translation>아이콘</translation>
    </message>
    <message>
        <source>发现</source>
        <translation>둘러보기</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>새로 고침</translation>
    </message>
    <message>
        <source>排序</source>
        <translation>정렬</translation>
    </message>
    <message>
        <source>类别</source>
        <translation>카테고리</translation>
    </message>
    <message>
        <source>返回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>未找到，点击这里提交反馈</source>
        <translation>찾을 수 없습니다. 여기를 클릭하여 피드백을 보내세요</translation>
    </message>
    <message>
        <source>产品数据为空, 重新查询. 第</source>
        <translation>제품 데이터가 없어 다시 조회합니다. </translation>
    </message>
    <message>
        <source>/3次. </source>
        <translation>/3회. </translation>
    </message>
    <message>
        <source>全部查询结束</source>
        <translation>모든 조회가 끝났습니다</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1）。请检查网络连接，然后点击“刷新”。</source>
        <translation>마켓플레이스 서비스에 연결할 수 없습니다 (%1). 네트워크 연결을 확인한 후 &apos;새로 고침&apos;을 누르세요.</translation>
    </message>
    <message>
        <source>无法连接应用市场服务（%1），正在重试（第 %2 次，共 3 次）...</source>
        <translation>마켓플레이스 서비스에 연결할 수 없습니다 (%1). 다시 시도하는 중 (%2/3)...</translation>
    </message>
    <message>
        <source>正在读取应用市场的目录...</source>
        <translation>마켓플레이스 카탈로그를 불러오는 중...</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。请稍后点击“刷新”重试。</source>
        <translation>마켓플레이스 서비스 오류: %1. 잠시 후 &apos;새로 고침&apos;을 눌러 다시 시도하세요.</translation>
    </message>
    <message>
        <source>应用市场服务出错:%1。正在重试（第 %2 次，共 3 次）...</source>
        <translation>마켓플레이스 서비스 오류: %1. 다시 시도하는 중 (%2/3)...</translation>
    </message>
</context>
<context>
    <name>PlaceWidget</name>
    <message>
        <source>安装</source>
        <translation>설치</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>다운로드</translation>
    </message>
    <message>
        <source>已安装</source>
        <translation>설치됨</translation>
    </message>
    <message>
        <source>更新</source>
        <translation>업데이트</translation>
    </message>
    <message>
        <source>安裝中...</source>
        <translation>설치 중...</translation>
    </message>
    <message>
        <source>无法安装：应用市场没有返回下载地址。请检查网络连接后重试。</source>
        <translation>을(를) 설치할 수 없습니다: 마켓플레이스가 다운로드 주소를 보내지 않았습니다. 네트워크 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>SearchLineEdit</name>
    <message>
        <source>搜索插件、预设文件、图标等</source>
        <translation>플러그인, 프로필, 아이콘 등 검색</translation>
    </message>
</context>
<context>
    <name>PlacePluginWidget</name>
    <message>
        <source>应用1</source>
        <translation>앱 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>Tavelo</source>
        <translation>Tavelo</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>설명</translation>
    </message>
</context>
<context>
    <name>PlaceProfileWidget</name>
    <message>
        <source>应用1</source>
        <translation>앱 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>작성자</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>설명</translation>
    </message>
</context>
<context>
    <name>PlaceIconWidget</name>
    <message>
        <source>应用1</source>
        <translation>앱 1</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>이름</translation>
    </message>
    <message>
        <source>作者</source>
        <translation>작성자</translation>
    </message>
    <message>
        <source>描述</source>
        <translation>설명</translation>
    </message>
</context>
<context>
    <name>ProductInformationWidget</name>
    <message>
        <source>返回</source>
        <translation>뒤로</translation>
    </message>
    <message>
        <source>简介：</source>
        <translation>소개:</translation>
    </message>
    <message>
        <source>功能描述：</source>
        <translation>기능 설명:</translation>
    </message>
    <message>
        <source>更新日期：</source>
        <translation>업데이트 날짜:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>버전:</translation>
    </message>
    <message>
        <source>附加链接</source>
        <translation>추가 링크</translation>
    </message>
</context>
<context>
    <name>StylePreviewTile</name>
    <message>
        <source>预览</source>
        <translation>미리 보기</translation>
    </message>
</context>
<context>
    <name>ActionManager</name>
    <message>
        <source>没有可用的音频输出设备，无法播放声音。请连接扬声器或耳机后重试。</source>
        <translation>사용할 수 있는 오디오 출력 장치가 없어 소리를 재생할 수 없습니다. 스피커나 헤드폰을 연결한 후 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>ApiError</name>
    <message>
        <source>Tavelo 云服务拒绝了请求。请稍后再试。</source>
        <translation>Tavelo 클라우드 서비스가 요청을 거부했습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>Tavelo 云服务拒绝了请求：%1</source>
        <translation>Tavelo 클라우드 서비스가 요청을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>Tavelo 云服务返回的应答无法读取。请稍后再试。</source>
        <translation>Tavelo 클라우드 서비스의 응답을 읽을 수 없습니다. 나중에 다시 시도하세요.</translation>
    </message>
    <message>
        <source>无法连接 Tavelo 云服务。请检查网络连接后重试。</source>
        <translation>Tavelo 클라우드 서비스에 연결할 수 없습니다. 인터넷 연결을 확인한 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>有字段为空。请填写所有字段后再保存。</source>
        <translation>비어 있는 항목이 있습니다. 모든 항목을 입력한 후 다시 저장하세요.</translation>
    </message>
    <message>
        <source>条目无法准备发送。请缩短过长的条目后再保存。</source>
        <translation>항목을 전송할 수 있도록 준비하지 못했습니다. 긴 항목을 줄인 후 다시 저장하세요.</translation>
    </message>
    <message>
        <source>Tavelo 云服务请求失败：%1。请稍后再试。</source>
        <translation>Tavelo 클라우드 서비스 요청에 실패했습니다: %1. 나중에 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>DeviceController</name>
    <message>
        <source>此电脑的蓝牙已关闭。请在系统设置中开启蓝牙，然后重试。</source>
        <translation>이 컴퓨터의 블루투스가 꺼져 있습니다. 시스템 설정에서 켠 후 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>ReplyFailure</name>
    <message>
        <source>应答无法读取</source>
        <translation>응답을 읽을 수 없습니다</translation>
    </message>
    <message>
        <source>没有及时应答</source>
        <translation>제시간에 응답이 없습니다</translation>
    </message>
    <message>
        <source>应答过大</source>
        <translation>응답이 너무 큽니다</translation>
    </message>
    <message>
        <source>地址不被允许:%1</source>
        <translation>허용되지 않는 주소: %1</translation>
    </message>
    <message>
        <source>服务器应答出错(HTTP %1)</source>
        <translation>서버가 오류로 응답했습니다 (HTTP %1)</translation>
    </message>
    <message>
        <source>连接被拒绝(%1)</source>
        <translation>%1에서 연결을 거부했습니다</translation>
    </message>
    <message>
        <source>找不到主机(%1)</source>
        <translation>호스트를 찾을 수 없습니다: %1</translation>
    </message>
    <message>
        <source>应答前连接已断开</source>
        <translation>응답 전에 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>重定向过多</source>
        <translation>리디렉션이 너무 많습니다</translation>
    </message>
    <message>
        <source>无法建立安全连接</source>
        <translation>보안 연결을 설정할 수 없습니다</translation>
    </message>
    <message>
        <source>请求已取消</source>
        <translation>요청이 취소되었습니다</translation>
    </message>
    <message>
        <source>网络错误(%1)</source>
        <translation>네트워크 오류 (%1)</translation>
    </message>
    <message>
        <source>应答未完整传完连接就已断开</source>
        <translation>응답이 모두 도착하기 전에 연결이 끊어졌습니다</translation>
    </message>
    <message>
        <source>服务器的应答头过长</source>
        <translation>응답 헤더가 너무 깁니다</translation>
    </message>
    <message>
        <source>服务器将请求转到别处(HTTP %1)</source>
        <translation>서버가 요청을 다른 곳으로 보냈습니다(HTTP %1)</translation>
    </message>
    <message>
        <source>服务器应答内容未修改(HTTP 304)</source>
        <translation>서버가 내용이 변경되지 않았다고 응답했습니다(HTTP 304)</translation>
    </message>
    <message>
        <source>服务器发送的数据超出其应答,连接已关闭</source>
        <translation>서버가 응답에 담긴 것보다 많은 데이터를 보내 연결을 닫았습니다</translation>
    </message>
</context>
<context>
    <name>DeviceInfoWidget</name>
    <message>
        <source>无法检查新固件。%1</source>
        <translation>새 펌웨어를 확인할 수 없습니다. %1</translation>
    </message>
</context>
<context>
    <name>DeviceProtocolError</name>
    <message>
        <source>时钟拒绝了请求</source>
        <translation>시계가 요청을 거부했습니다</translation>
    </message>
    <message>
        <source>时钟拒绝了请求:%1</source>
        <translation>시계가 요청을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1)</source>
        <translation>시계가 요청을 거부했습니다(코드 %1)</translation>
    </message>
    <message>
        <source>时钟拒绝了请求(代码 %1):%2</source>
        <translation>시계가 요청을 거부했습니다(코드 %1): %2</translation>
    </message>
</context>
<context>
    <name>TikoraLocale</name>
    <message>
        <source>更新服务拒绝了检查(代码 %1)</source>
        <translation>업데이트 서비스가 확인을 거부했습니다(코드 %1)</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查(代码 %1):%2</source>
        <translation>업데이트 서비스가 확인을 거부했습니다(코드 %1): %2</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查:%1</source>
        <translation>업데이트 서비스가 확인을 거부했습니다: %1</translation>
    </message>
    <message>
        <source>更新服务拒绝了检查。请稍后再试。</source>
        <translation>업데이트 서비스가 확인을 거부했습니다. 나중에 다시 시도하세요.</translation>
    </message>
</context>
<context>
    <name>PopKeyPanel</name>
    <message>
        <source>功能弹窗不支持这个操作。</source>
        <translation>기능 팝업은 이 작업을 지원하지 않습니다.</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>복사</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>붙여넣기</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>삭제</translation>
    </message>
</context>
</TS>
