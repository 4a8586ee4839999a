#!/usr/bin/env python3
"""Writes the popups' views into the game scene: the objects 3000-3999 of
assets/scenes/SandBox.json (the lucky wheel and boxes, the gifts, the
collection, the new-character, rate and remove-ads popups and the remove-ads
button) and the screen controller's references to those views. Run from the
tree's root; it rewrites only that block and those references."""
import json
import re
objs=[]
def R(i,c=None):
    d={"ref":i}
    if c: d["component"]=c
    return d
def A(p): return {"asset":p}
def obj(i,name,parent,comps,active=True,transform=None):
    o={"id":i,"name":name,"parent":parent}
    if not active: o["active"]=False
    if transform: o["transform"]=transform
    o["components"]=comps
    objs.append(o)
def rect(size,pos=None):
    f={"sizeDelta":size}
    if pos: f["anchoredPosition"]=pos
    return {"type":"RectTransform","fields":f}
def img(sprite=None):
    return {"type":"Image","fields":({"sprite":A(sprite)} if sprite else {})}
def text(t): return {"type":"TextLabel","fields":{"text":t}}
def view_comps(i,size=[1080,1920]):
    return [rect(size),{"type":"Canvas","fields":{"overrideSorting":True,"sortingOrder":10}},
            {"type":"CanvasGroup","fields":{"alpha":0}},
            {"type":"FadeProvider","fields":{"canvasGroup":R(i,"CanvasGroup")}},
            {"type":"ViewAnimTween","fields":{"m_openDuration":0.25,"m_closeDuration":0.25,
                "tweenAnimProvider":R(i,"FadeProvider")}},
            {"type":"UiRaycaster"}]
def button(i,name,parent,size,pos,active=True,sprite=None,extra=None,onClick=None):
    b={"type":"Button"}
    if onClick: b["fields"]={"onClick":{"listeners":onClick}}
    comps=[rect(size,pos),img(sprite),b]+(extra or [])
    obj(i,name,parent,comps,active)
SP="Sprites/Popups/"
# ---- Lucky wheel ----
V=3001
slots=[]
for k in range(8):
    s=3003+k*3
    slots.append(s)
coins=[3036+k for k in range(5)]
obj(V,"Lucky Spin UI",3000,view_comps(V)+[{"type":"LuckySpinUI","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"spinWheel":R(3002,"RectTransform"),"overlayBlockTouch":R(3027),
    "buttonClose":R(3028,"Button"),"buttonSpinAds":R(3029,"Button"),"angleOffset":22.5,"spinDuration":2,
    "spinCurve":{"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":2},{"time":1,"value":1,"inTangent":0,"outTangent":0}]},
    "buttonFreeSpin":R(3030,"Button"),"freeSpinAvailable":R(3031),"freeSpinUnavailable":R(3032),
    "timeTilNextSpin":R(3033,"TimeLeftDisplay"),"listSlot":[R(s,"SpinSlotUI") for s in slots],
    "coinSprite":A(SP+"coin"),"characterSprite":A(SP+"character"),"coinBar":R(3034,"RectTransform"),
    "textCoin":R(3035,"TextLabel"),"listCoins":[R(c,"RectTransform") for c in coins],
    "itemMelee":R(3041,"RectTransform"),"itemRanger":R(3043,"RectTransform")}}],active=False)
obj(3002,"Spin Wheel",V,[rect([800,800],[0,150]),img(SP+"coin")])
for k,s in enumerate(slots):
    obj(s,"Slot %d"%k,3002,[rect([160,220]),{"type":"SpinSlotUI","fields":{"imageItem":R(s+1,"Image"),"textAmount":R(s+2,"TextLabel")}}],
        transform={"localEulerAngles":[0,0,22.5+45*k]})
    obj(s+1,"Icon",s,[rect([100,100],[0,240]),img()])
    obj(s+2,"Text Amount",s,[rect([160,60],[0,170]),text("")])
obj(3027,"Overlay Block Touch",V,[rect([1080,1920]),img()],active=False)
button(3028,"Button Close",V,[120,120],[430,850])
button(3029,"Button Spin Ads",V,[420,140],[-230,-500])
button(3030,"Button Free Spin",V,[420,140],[230,-500])
obj(3031,"Free Spin Available",3030,[rect([400,120]),text("FREE")])
obj(3032,"Free Spin Unavailable",3030,[rect([400,120])],active=False)
obj(3033,"Time Til Next Spin",3032,[rect([400,120]),text("10:00"),{"type":"TimeLeftDisplay","fields":{"textTime":R(3033,"TextLabel")}}])
obj(3034,"Coin Bar",V,[rect([360,100],[300,800]),img(SP+"coin")])
obj(3035,"Text Coin",3034,[rect([260,90],[40,0]),text("0")])
for k,c in enumerate(coins):
    obj(c,"Coin %d"%(k+1),V,[rect([90,90],[-120+60*k,-150]),img(SP+"coin")],active=False)
obj(3041,"Item Melee",V,[rect([220,220],[0,-150]),img("Characters/Icon/melee_0")],active=False)
obj(3042,"Text Count",3041,[rect([160,70],[0,-130]),text("")])
obj(3043,"Item Ranger",V,[rect([220,220],[0,-150]),img("Characters/Icon/range_0")],active=False)
obj(3044,"Text Count",3043,[rect([160,70],[0,-130]),text("")])
# ---- Lucky boxes ----
V=3100
boxes=[3110+4*k for k in range(9)]
obj(V,"Lucky Box UI",3000,view_comps(V)+[{"type":"LuckyBoxUIManager","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"textMaxPrize":R(3101,"TextLabel"),"listBox":[R(b,"LuckyBoxUI") for b in boxes],
    "overlayBlockTouch":R(3102),"textCoinBar":R(3104,"TextLabel"),"buttonMoreKey":R(3105,"Button"),
    "buttonAccept":R(3106,"Button")}}],active=False)
obj(3101,"Text Max Prize",V,[rect([600,100],[0,700]),text("0")])
obj(3102,"Overlay Block Touch",V,[rect([1080,1920]),img()],active=False)
obj(3103,"Coin Bar",V,[rect([360,100],[300,850]),img(SP+"coin")])
obj(3104,"Text Coin Bar",3103,[rect([260,90],[40,0]),text("0")])
button(3105,"Button More Key",V,[420,140],[-230,-700],active=False,sprite=SP+"key")
button(3106,"Button Accept",V,[420,140],[230,-700],active=False)
obj(3107,"Open Vfx",V,[rect([200,200]),{"type":"ParticleSystem","fields":{"main":{"duration":0.6}}}])
for k,b in enumerate(boxes):
    x=(k%3-1)*300; y=300-(k//3)*300
    obj(b,"Box %d"%(k+1),V,[rect([260,260],[x,y]),img(),{"type":"Button"},{"type":"LuckyBoxUI","fields":{
        "buttonBox":R(b,"Button"),"boxUnopenedGroup":R(b+1),"boxOpenedGroup":R(b+2),"openVfx":R(3107,"ParticleSystem"),
        "textCoin":R(b+3,"TextLabel")}}])
    obj(b+1,"Box Unopened",b,[rect([240,240]),img(SP+"box")])
    obj(b+2,"Box Opened",b,[rect([240,240]),img(SP+"coin")],active=False)
    obj(b+3,"Text Coin",b+2,[rect([240,70],[0,-90]),text("")])
# ---- Coin gift ----
V=3200
obj(V,"Coin Gift UI",3000,view_comps(V)+[{"type":"CoinGiftUIManager","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"textCoin":R(3201,"TextLabel"),"buttonClose":R(3202,"Button"),
    "buttonWatchAds":R(3203,"Button")}}],active=False)
obj(3201,"Text Coin",V,[rect([500,120],[0,100]),text("0")])
button(3202,"Button Close",V,[120,120],[380,500])
button(3203,"Button Watch Ads",V,[420,140],[0,-300])
# ---- Character gift ----
V=3250
obj(V,"Character Gift UI",3000,view_comps(V)+[{"type":"CharacterGiftUIManager","fields":{
    "imagePreview":R(3251,"Image"),"textDamage":R(3252,"TextLabel"),"textHealth":R(3253,"TextLabel"),
    "buttonClose":R(3254,"Button"),"buttonWatchAds":R(3255,"Button"),"imageCharacterType":R(3256,"Image"),
    "meleeSprite":A(SP+"badge melee"),"rangeSprite":A(SP+"badge range")}}],active=False)
obj(3251,"Image Preview",V,[rect([300,300],[0,200]),img()])
obj(3252,"Text Damage",V,[rect([300,80],[-160,0]),text("0")])
obj(3253,"Text Health",V,[rect([300,80],[160,0]),text("0")])
button(3254,"Button Close",V,[120,120],[380,500])
button(3255,"Button Watch Ads",V,[420,140],[0,-300])
obj(3256,"Image Character Type",V,[rect([100,100],[-150,330]),img()])
# ---- New character popup ----
V=3300
obj(V,"New Character Popup",3000,view_comps(V)+[{"type":"NewCharacterPopup","fields":{
    "imagePreview":R(3301,"Image"),"textDamage":R(3302,"TextLabel"),"textHealth":R(3303,"TextLabel")}}],active=False)
obj(3301,"Image Preview",V,[rect([300,300],[0,200]),img()])
obj(3302,"Text Damage",V,[rect([300,80],[-160,0]),text("0")])
obj(3303,"Text Health",V,[rect([300,80],[160,0]),text("0")])
button(3304,"Button Close",V,[420,140],[0,-300],onClick=[{"target":R(1000,"UIController"),"method":"CloseUnlockNewCharacterUI"}])
# ---- Collection ----
V=3400
obj(V,"All Character UI",3000,view_comps(V)+[{"type":"AllCharacterUI","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"listTabButton":[R(3401,"TabButton"),R(3411,"TabButton")],
    "characterCardUIPrefab":R(3430,"CharacterCardUI")}}],active=False)
for t,(tid,ct,label,x) in enumerate([(3401,0,"Melee",-200),(3411,1,"Range",200)]):
    obj(tid,"Tab "+label,V,[rect([360,120],[x,800]),img(),{"type":"Button"},{"type":"TabButton","fields":{
        "activeGroup":R(tid+1),"inactiveGroup":R(tid+2),"characterType":ct,"button":R(tid,"Button"),
        "tabGroup":R(tid+3),"listCardContainer":R(tid+5,"RectTransform")}}])
    obj(tid+1,"Active",tid,[rect([360,120]),text(label)])
    obj(tid+2,"Inactive",tid,[rect([360,120]),text(label)],active=False)
    obj(tid+3,"Page "+label,V,[rect([1000,1500],[0,-50])],active=(t==0))
    obj(tid+4,"Scroll View",tid+3,[rect([1000,1500]),{"type":"ScrollRect","fields":{"content":R(tid+5,"RectTransform")}}])
    obj(tid+5,"Content",tid+4,[rect([1000,3000])])
button(3420,"Button Close",V,[120,120],[450,880],onClick=[{"target":R(1000,"UIController"),"method":"CloseLibrary"}])
obj(3430,"Character Card",V,[rect([300,400]),{"type":"CharacterCardUI","fields":{
    "lockedGroup":R(3431),"unlockedGroup":R(3432),"imagePreviewLocked":R(3433,"Image"),"imagePreviewUnlocked":R(3434,"Image"),
    "textHealth":R(3435,"TextLabel"),"textDamage":R(3436,"TextLabel")}}],active=False)
obj(3431,"Locked",3430,[rect([300,400])],active=False)
obj(3432,"Unlocked",3430,[rect([300,400])])
obj(3433,"Preview Locked",3431,[rect([260,260]),{"type":"Image","fields":{"color":[0,0,0,1]}}])
obj(3434,"Preview Unlocked",3432,[rect([260,260]),img()])
obj(3435,"Text Health",3432,[rect([140,60],[70,-160]),text("0")])
obj(3436,"Text Damage",3432,[rect([140,60],[-70,-160]),text("0")])
# ---- Rate ----
V=3500
stars=[3510+k for k in range(5)]
obj(V,"Rate UI",3000,view_comps(V)+[{"type":"PopupRateManager","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"overlayLoading":R(3501),"buttonRate":R(3502,"Button"),"buttonClose":R(3503,"Button"),
    "listButtonStar":[R(s,"Button") for s in stars],"textDes":R(3504,"TextLabel"),
    "emptyStarSprite":A(SP+"star empty"),"filledStarSprite":A(SP+"star filled")}}],active=False)
obj(3501,"Overlay Loading",V,[rect([1080,1920]),img()],active=False)
button(3502,"Button Rate",V,[420,140],[0,-300],active=False)
button(3503,"Button Close",V,[120,120],[380,500],active=False,onClick=[{"target":R(V,"ViewAnimTween"),"method":"Close"}])
obj(3504,"Text Des",V,[rect([800,120],[0,250]),text("")])
for k,s in enumerate(stars):
    button(s,"Star %d"%(k+1),V,[140,140],[-320+160*k,0],sprite=SP+"star empty")
# ---- Remove ads ----
V=3600
obj(V,"Remove Ads UI",3000,view_comps(V)+[{"type":"RemoveAdsUIManager","fields":{
    "viewAnim":R(V,"ViewAnimTween"),"textPrice":R(3601,"TextLabel"),"buttonClose":R(3602,"Button"),
    "buttonYes":R(3603,"Button")}}],active=False)
obj(3601,"Text Price",V,[rect([500,120],[0,0]),text("")])
button(3602,"Button Close",V,[120,120],[380,500])
button(3603,"Button Yes",V,[420,140],[0,-300])
button(3650,"Button Remove Ads",3000,[160,160],[440,700],extra=[{"type":"ButtonRemoveAds","fields":{"buttonRemoveAds":R(3650,"Button")}}])


# The root's canvas takes the taps of the remove-ads button; each view's canvas those of its own buttons.
POPUP_ROOT = ('  { "id": 3000, "name": "Popups", "components": [ { "type": "RectTransform", "fields": { "sizeDelta": '
              '[1080, 1920] } }, { "type": "Canvas", "fields": { "sortingOrder": 2 } }, { "type": "UiRaycaster" } ] },')
REFS = {"openBoxUI": 3100, "newCharacterPopup": 3300, "libraryUI": 3400, "spinUI": 3001, "rateUI": 3500,
        "coinGiftUI": 3200, "characterGiftUI": 3250, "removeAdsUI": 3600}


def main():
    path = "assets/scenes/SandBox.json"
    lines = open(path, encoding="utf-8").read().split("\n")
    block = [POPUP_ROOT] + ["  " + json.dumps(o, ensure_ascii=False) + "," for o in objs]
    out, placed = [], False
    for line in lines:
        m = re.match(r'\s*\{\s*"id": (\d+),', line)
        if m and 3000 <= int(m.group(1)) <= 3999:
            if not placed:
                out.extend(block)
                placed = True
            continue
        out.append(line)
    text = "\n".join(out)
    for key, ref in REFS.items():
        text = re.sub(r'"%s": (null|\{ "ref": \d+, "component": "ViewAnimTween" \})' % key,
                      '"%s": { "ref": %d, "component": "ViewAnimTween" }' % (key, ref), text)
    json.loads(text)
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
