using System;
using System.Collections.Generic;

using AppKit;
using Foundation;
using Kestavo.Bridging;

namespace WebKit {
	[NativeClass ("WebView")]
	public class WebView : NSView {
		static readonly IntPtr mainFrame = Libobjc.sel_registerName ("mainFrame");
		static readonly IntPtr policyDelegate = Libobjc.sel_registerName ("policyDelegate");
		static readonly IntPtr setPolicyDelegate = Libobjc.sel_registerName ("setPolicyDelegate:");
		static readonly IntPtr mainFrameUrl = Libobjc.sel_registerName ("mainFrameURL");
		static readonly IntPtr pageText = Libobjc.sel_registerName ("pageText");
		static readonly IntPtr clickLinkAtIndex = Libobjc.sel_registerName ("clickLinkAtIndex:");

		// A web view holds its policy delegate without a reference, and its own peer may be
		// remade: the delegates' peers are kept alive here, by web view.
		static readonly Dictionary<IntPtr, NSObject> policy_delegates = new Dictionary<IntPtr, NSObject> ();

		public WebView (NSCoder coder)
			: base (coder)
		{
		}

		protected internal WebView (IntPtr handle)
			: base (handle)
		{
		}

		public WebFrame MainFrame => Runtime.GetNSObject<WebFrame> (Messaging.IntPtr_objc_msgSend (Handle, mainFrame));

		// The address of the page shown, or null before the first page.
		public string MainFrameUrl => NSString.FromHandle (Messaging.IntPtr_objc_msgSend (Handle, mainFrameUrl));

		// The text the page shows.
		public string PageText => NSString.FromHandle (Messaging.IntPtr_objc_msgSend (Handle, pageText));

		// Follows the link at that character of PageText as a click would; false when there is none.
		public bool ClickLinkAtIndex (int characterIndex)
		{
			if (characterIndex < 0)
				throw new ArgumentOutOfRangeException (nameof (characterIndex), characterIndex, "A character index is not negative.");
			return Messaging.byte_objc_msgSend_UIntPtr (Handle, clickLinkAtIndex, new UIntPtr ((uint) characterIndex)) != 0;
		}

		public NSObject PolicyDelegate {
			get { return Runtime.GetNSObject<NSObject> (Messaging.IntPtr_objc_msgSend (Handle, policyDelegate)); }
			set {
				Messaging.void_objc_msgSend_IntPtr (Handle, setPolicyDelegate, value == null ? IntPtr.Zero : value.Handle);
				lock (policy_delegates) {
					if (value == null)
						policy_delegates.Remove (Handle);
					else
						policy_delegates [Handle] = value;
				}
			}
		}
	}
}
