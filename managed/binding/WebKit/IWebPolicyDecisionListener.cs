using System;

using Foundation;
using Kestavo.Bridging;

namespace WebKit {
	// The answer to one policy decision of a web view.
	[NativeProtocol (Name = "WebPolicyDecisionListener", WrapperType = typeof (WebPolicyDecisionListenerWrapper))]
	public interface IWebPolicyDecisionListener {
		void Use ();
		void Ignore ();
		void Download ();
	}

	// Stands for any native object that adopts the protocol.
	public sealed class WebPolicyDecisionListenerWrapper : NSObject, IWebPolicyDecisionListener {
		static readonly IntPtr use = Libobjc.sel_registerName ("use");
		static readonly IntPtr ignore = Libobjc.sel_registerName ("ignore");
		static readonly IntPtr download = Libobjc.sel_registerName ("download");

		public WebPolicyDecisionListenerWrapper (IntPtr handle)
			: base (handle)
		{
		}

		public void Use ()
		{
			Messaging.void_objc_msgSend (Handle, use);
		}

		public void Ignore ()
		{
			Messaging.void_objc_msgSend (Handle, ignore);
		}

		public void Download ()
		{
			Messaging.void_objc_msgSend (Handle, download);
		}
	}
}
