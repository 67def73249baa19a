using System;
using System.Collections.Generic;

using AppKit;
using Foundation;
using ObjCRuntime;

namespace WebKit {
	[Register ("WebView")]
	public class WebView : NSView {
		static readonly IntPtr mainFrame = Libobjc.sel_registerName ("mainFrame");
		static readonly IntPtr policyDelegate = Libobjc.sel_registerName ("policyDelegate");
		static readonly IntPtr setPolicyDelegate = Libobjc.sel_registerName ("setPolicyDelegate:");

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
